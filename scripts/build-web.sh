#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds for the web, with Debian's Emscripten, in build-web/: the page (tavendor.html, Qt's
# loader and the program, and the same in one file, tavendor-offline.html), and tavendor-table
# and the tests, which run under node. The first run builds MPFR and Qt for WebAssembly into a
# cache (three quarters of an hour or so); later ones take minutes. Extra arguments go to CMake,
# and BUILD_DIR picks another build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps/cross.sh"
build=${BUILD_DIR:-$root/build-web}
prefix=$(cross_prefix web)
emscripten_env

cross_configure "$build" "$prefix" "$emscripten_toolchain" \
    "$root/scripts/emulators/node-run.sh" "$@"
cmake --build "$build"
