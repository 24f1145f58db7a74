#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds what the Windows programs link, GMP, MPFR and Qt base, static, for 64-bit Windows,
# from the same Debian source packages as the Linux build. The result goes into a per-user
# cache keyed by the versions, so only the first build is slow (half an hour or so on 2 cores).
# Prints the prefix to build against.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps/cache.sh"
. "$root/scripts/deps/qtbase.sh"

mingw=$(dpkg-query -W -f '${Version}' g++-mingw-w64-x86-64-posix)
revision=r3 # raise when the scripts build differently; the patches are in the key themselves
key="gmp-${gmp#*:}-mpfr-$mpfr-$(qt_key windows)-mingw-$mingw-$revision"
deps_begin windows-deps "$key"
echo "windows-deps: building GMP, MPFR and Qt base for Windows into $prefix; the log is $log" >&2
deps_source gmp="$gmp" mpfr4="$mpfr" qt6-base="$qt"

export CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix
deps_gmp env --host=x86_64-w64-mingw32
deps_mpfr env --host=x86_64-w64-mingw32 --with-gmp="$prefix"

echo "windows-deps: Qt base" >&2
qt_patch windows
# Debian leaves out Qt's copy of the Wintab headers; Wine's (LGPL) serve, beside the patch's
# header that gives them the Wine-only macros they use.
cd "$work"/qt6-base-*/src/3rdparty/wintab
cp /usr/include/wine/wine/windows/pktdef.h .
cp /usr/include/wine/wine/windows/wintab.h wine_wintab.h
mkdir -p "$work/qt-build"
cd "$work/qt-build"
# Only what the programs and their tests use: Widgets, the Windows platform and styles, PNG,
# Qt Test and the offscreen platform for the tests. Direct2D stays: without it Qt's DirectWrite
# fonts go too, which its Windows platform still asks for.
PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig qt_configure "$root/cmake/mingw-w64.cmake" \
    -xplatform win32-g++ -no-opengl -no-feature-vulkan
PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig cmake --build . --parallel "$jobs" >>"$log" 2>&1
cmake --install . >>"$log" 2>&1

deps_end
