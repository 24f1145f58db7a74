#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows release in build-windows/: tavendor.exe, tavendor-table.exe, the installer
# tavendor-VERSION-win64-setup.exe, the Windows Installer package tavendor-VERSION-win64.msi and
# the portable tavendor-VERSION-win64.zip. The first run
# builds GMP, MPFR and Qt for Windows into a cache (half an hour or so); later ones take minutes.
# Extra arguments go to CMake, and BUILD_DIR picks another build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps/cross.sh"
build=${BUILD_DIR:-$root/build-windows}
prefix=$(cross_prefix windows)

cross_configure "$build" "$prefix" "$root/cmake/mingw-w64.cmake" \
    "$root/scripts/emulators/wine-run.sh;$build/wine" "$@"
cmake --build "$build"
(cd "$build" && cpack -G NSIS >/dev/null && cpack -G ZIP >/dev/null)

ls -l "$build"/*.exe "$build"/*.zip "$build"/*.msi
