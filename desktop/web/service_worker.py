#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the page's service worker: the files it keeps, each with its SHA-256 digest, and a
cache named after them all.

Usage: service_worker.py TEMPLATE OUTPUT FILE...
"""
import hashlib
import json
import sys
from pathlib import Path

template, output, *paths = map(Path, sys.argv[1:])
files = {path.name: hashlib.sha256(path.read_bytes()).hexdigest() for path in paths}
listed = json.dumps(files, indent=4)
cache = "tavendor-" + hashlib.sha256(listed.encode()).hexdigest()[:16]
worker = template.read_text(encoding="utf-8")
for placeholder in ("@FILES@", "@CACHE@"):
    if worker.count(placeholder) != 1:
        sys.exit(f"service_worker.py: {template} does not hold {placeholder} once")
output.write_text(worker.replace("@FILES@", listed).replace("@CACHE@", cache), encoding="utf-8")
