#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds for the web, with Debian's Emscripten, in build-web/: so far the arithmetic and
# tavendor-table, which run under node. The first run builds MPFR and Qt for WebAssembly into a
# cache (three quarters of an hour or so); later ones take minutes. Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-web

scripts/install-deps.sh --web
prefix=$(scripts/web-deps.sh)
. scripts/deps-lib.sh
emscripten_env

# Qt's toolchain file brings its own settings and then Emscripten's. pkg-config must not offer
# this machine's libraries to a web build.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$emscripten_toolchain" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$root/scripts/node-run.sh" \
    "$@" >/dev/null
cmake --build "$build"
