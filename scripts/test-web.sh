#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds for the web and runs its tests: the arithmetic's and the table tool's suites and
# tavendor-table as a script calls it, under node; the page and the offline page in headless
# Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build-web.sh "$@"
ctest --test-dir build-web --output-on-failure -j2
