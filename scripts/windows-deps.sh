#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds what the Windows programs link, GMP, MPFR and Qt base, static, for 64-bit Windows,
# from the same Debian source packages as the Linux build. The result goes into a per-user
# cache keyed by the versions, so only the first build is slow (half an hour or so on 2 cores).
# Prints the prefix to build against.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps-lib.sh"

mingw=$(dpkg-query -W -f '${Version}' g++-mingw-w64-x86-64-posix)
revision=r3 # raise when this script builds differently
key="gmp-${gmp#*:}-mpfr-$mpfr-qt-$qt-mingw-$mingw-$revision"
deps_begin windows-deps "$key"
echo "windows-deps: building GMP, MPFR and Qt base for Windows into $prefix; the log is $log" >&2
deps_source gmp="$gmp" mpfr4="$mpfr" qt6-base="$qt"

export CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix
deps_gmp env --host=x86_64-w64-mingw32
deps_mpfr env --host=x86_64-w64-mingw32 --with-gmp="$prefix"

echo "windows-deps: Qt base" >&2
cd "$work"/qt6-base-*/
# Debian leaves out Qt's copy of the Wintab headers; Wine's (LGPL) serve, given the two
# Wine-only macros they use.
mkdir -p src/3rdparty/wintab
cp /usr/include/wine/wine/windows/pktdef.h src/3rdparty/wintab/
cp /usr/include/wine/wine/windows/wintab.h src/3rdparty/wintab/wine_wintab.h
cat >src/3rdparty/wintab/wintab.h <<'HEADER'
#include <windows.h>
#ifndef WINELIB_NAME_AW
#ifdef UNICODE
#define WINELIB_NAME_AW(name) name##W
#else
#define WINELIB_NAME_AW(name) name##A
#endif
#endif
#ifndef DECL_WINELIB_TYPE_AW
#define DECL_WINELIB_TYPE_AW(type) typedef WINELIB_NAME_AW(type) type;
#endif
#ifndef API
#define API WINAPI
#endif
#include "wine_wintab.h"
HEADER
mkdir -p "$work/qt-build"
cd "$work/qt-build"
# Only what the programs and their tests use: Widgets, the Windows platform and styles, PNG,
# Qt Test and the offscreen platform for the tests. Direct2D stays: without it Qt's DirectWrite
# fonts go too, which its Windows platform still asks for.
PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig "$work"/qt6-base-*/configure -prefix "$prefix" \
    -static -release -xplatform win32-g++ -qt-host-path /usr \
    -nomake tests -nomake examples -no-opengl -no-dbus -no-icu -no-fontconfig \
    -no-feature-vulkan -no-feature-sql -no-feature-network -no-feature-printsupport \
    -no-feature-xml -no-feature-concurrent -no-libjpeg \
    -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre \
    "${qt_trim[@]}" \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/"$(dpkg-architecture -qDEB_HOST_MULTIARCH)"/cmake >>"$log" 2>&1
PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig cmake --build . --parallel "$jobs" >>"$log" 2>&1
cmake --install . >>"$log" 2>&1

deps_end
