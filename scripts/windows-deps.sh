#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds what the Windows programs link, GMP, MPFR and Qt base, static, for 64-bit Windows,
# from the same Debian source packages as the Linux build. The result goes into a per-user
# cache keyed by the versions, so only the first build is slow (half an hour or so on 2 cores).
# Prints the prefix to build against.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

gmp=2:6.2.1+dfsg1-1.1
mpfr=4.2.0-1
qt=6.4.2+dfsg-10
mingw=$(dpkg-query -W -f '${Version}' g++-mingw-w64-x86-64-posix)
revision=r1 # raise when this script builds differently
key="gmp-${gmp#*:}-mpfr-$mpfr-qt-$qt-mingw-$mingw-$revision"
prefix=${XDG_CACHE_HOME:-$HOME/.cache}/tavendor/windows-deps/$key
if [ -e "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work=$prefix.work
log=$work/build.log
rm -rf "$prefix" "$work"
mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial"
trap 'echo "windows-deps: failed; the end of $log:" >&2; tail -n 30 "$log" >&2' ERR
echo "windows-deps: building GMP, MPFR and Qt base for Windows into $prefix; the log is $log" >&2

# apt-get source with a sources list and state of our own: the system's apt setup stays as it is.
cat >"$work/apt/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
LIST
apt_options=(
    -o "Dir::Etc::SourceList=$work/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
    -o "Dir::State=$work/apt" -o "Dir::State::Lists=$work/apt/lists"
    -o "Dir::Cache=$work/apt" -o Debug::NoLocking=1 -o APT::Sandbox::User=root
)
apt-get "${apt_options[@]}" update >>"$log" 2>&1
cd "$work"
apt-get "${apt_options[@]}" source gmp="$gmp" mpfr4="$mpfr" qt6-base="$qt" >>"$log" 2>&1

jobs=$(nproc)
host=(--host=x86_64-w64-mingw32 --prefix="$prefix" --enable-static --disable-shared)
export CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix

echo "windows-deps: GMP" >&2
cd "$work"/gmp-*/
# Debian's source leaves out the manual that the build wants to enter.
mkdir -p doc
printf 'all install install-data install-exec check:\n' >doc/Makefile.in
./configure "${host[@]}" >>"$log" 2>&1
make -j"$jobs" >>"$log" 2>&1
make install >>"$log" 2>&1

echo "windows-deps: MPFR" >&2
cd "$work"/mpfr4-*/
./configure "${host[@]}" --with-gmp="$prefix" >>"$log" 2>&1
make -j"$jobs" >>"$log" 2>&1
make install >>"$log" 2>&1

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
# Qt Test and the offscreen platform for the tests.
PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig "$work"/qt6-base-*/configure -prefix "$prefix" \
    -static -release -xplatform win32-g++ -qt-host-path /usr \
    -nomake tests -nomake examples -no-opengl -no-dbus -no-icu -no-fontconfig \
    -no-feature-vulkan -no-feature-sql -no-feature-network -no-feature-printsupport \
    -no-feature-xml -no-feature-concurrent -no-libjpeg \
    -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >>"$log" 2>&1
PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig cmake --build . --parallel "$jobs" >>"$log" 2>&1
cmake --install . >>"$log" 2>&1

cp "$log" "$prefix/build.log"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
