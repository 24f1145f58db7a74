#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds for the web and runs its tests: the arithmetic's and the table tool's suites and
# tavendor-table as a script calls it, under node; the page and the offline page in Chromium,
# WebKit and Firefox, checked by axe-core and heard through Orca.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build-web.sh "$@"
# Firefox's driver, puppeteer-core, and axe-core, which Debian lacks: from the npm registry, as
# the lockfile pins them, beside the build and once per lockfile.
driver=build-web/firefox-driver
if ! cmp -s systemtests/web/package-lock.json "$driver/package-lock.json"; then
    rm -rf "$driver"
    mkdir -p "$driver"
    cp systemtests/web/package.json systemtests/web/package-lock.json "$driver"
    npm ci --prefix "$driver" --ignore-scripts --no-audit --no-fund --loglevel=error
fi
ctest --test-dir build-web --output-on-failure -j2
