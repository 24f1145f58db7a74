#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the web page into one file that runs from disk (file://), with no server and no
network: Qt's loader inside the page, and the program's two files as data addresses, which the
loader's requests for them get instead. What only a served page uses (the web app's manifest,
its icons) is left out.

Usage: offline_page.py PAGE QTLOADER PROGRAM_JS PROGRAM_WASM OUTPUT
"""
import base64
import json
import re
import sys
from pathlib import Path

page, loader, program, wasm, output = map(Path, sys.argv[1:])


def data_address(path, media_type):
    return f"data:{media_type};base64,{base64.b64encode(path.read_bytes()).decode('ascii')}"


files = {program.name: data_address(program, "text/javascript"),
         wasm.name: data_address(wasm, "application/wasm")}
# Only the loader's requests for the program's files are answered from the page.
shim = ("const embedded = " + json.dumps(files) + ";\n"
        "const fetchFromNetwork = window.fetch;\n"
        "window.fetch = (resource, ...options) => fetchFromNetwork("
        "embedded[String(resource).split('/').pop()] || resource, ...options);\n")
loader_source = loader.read_text(encoding="utf-8")
if "</script" in loader_source.lower():
    sys.exit("offline_page.py: qtloader.js would end its script element early")
tag = '<script src="qtloader.js"></script>'
html = page.read_text(encoding="utf-8")
if html.count(tag) != 1:
    sys.exit(f"offline_page.py: {page} does not load qtloader.js once")
html = html.replace(tag, f"<script>\n{shim}</script>\n  <script>\n{loader_source}</script>")
# The one file names no other: the web app's manifest and icons stay with the served page.
html = re.sub(r"\n *<link [^>]*>", "", html)
output.write_text(html, encoding="utf-8")
