#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows release in build-windows/: tavendor.exe, tavendor-table.exe, the installer
# tavendor-VERSION-win64-setup.exe, the Windows Installer package tavendor-VERSION-win64.msi and
# the portable tavendor-VERSION-win64.zip. The first run
# builds GMP, MPFR and Qt for Windows into a cache (half an hour or so); later ones take minutes.
# Extra arguments go to CMake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps-lib.sh"
build=$root/build-windows
prefix=$(cross_prefix windows)

# render_icon draws the icon at build time, so it is built for this machine.
cmake -S "$root" -B "$build/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build/host" --target render_icon

cross_configure "$build" "$prefix" "$root/cmake/mingw-w64.cmake" \
    "$root/systemtests/wine_run.sh;$build/wine" \
    -DTAVENDOR_RENDER_ICON="$build/host/desktop/render_icon" "$@"
cmake --build "$build"
(cd "$build" && cpack -G NSIS >/dev/null && cpack -G ZIP >/dev/null)

ls -l "$build"/*.exe "$build"/*.zip "$build"/*.msi
