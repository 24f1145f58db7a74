#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds what the web page links, MPFR (on GMP's mini-gmp) and Qt base, static, for WebAssembly
# with Debian's Emscripten, from the same Debian source packages as the Linux build. The result
# goes into a per-user cache keyed by the versions, so only the first build is slow.
# Prints the prefix to build against.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps-lib.sh"

emscripten=$(dpkg-query -W -f '${Version}' emscripten)
revision=r4 # raise when this script builds differently
# The patch to Qt's web platform keys the build by its own digest.
qt_patch=$root/scripts/web-deps-qtbase.patch
qt_patch_digest=$(sha256sum "$qt_patch" | cut -c 1-12)
key="gmp-${gmp#*:}-mpfr-$mpfr-qt-$qt-$qt_patch_digest-emscripten-$emscripten-$revision"
deps_begin web-deps "$key"
echo "web-deps: building MPFR and Qt base for WebAssembly into $prefix; the log is $log" >&2
deps_source gmp="$gmp" mpfr4="$mpfr" qt6-base="$qt"
emscripten_env

# MPFR carries GMP's mini-gmp inside: the same results by MPFR's definition (the table digest
# proves it), and GMP's own configure takes a quarter of an hour under Emscripten.
deps_mpfr emconfigure --host=none --with-mini-gmp="$(echo "$work"/gmp-*/mini-gmp)"
# Users of such an MPFR say so before mpfr.h, name the random state mini-gmp lacks (MPFR's
# doc/mini-gmp) and the limb width MPFR was built with; said here once, the programs' sources
# stay as for GMP.
limb_bits=$(grep -o 'GMP_NUMB_BITS=[0-9]*' src/Makefile | head -n 1)
{
    printf '#define MPFR_USE_MINI_GMP 1\n#define %s\ntypedef long int gmp_randstate_t[1];\n' \
        "${limb_bits/=/ }"
    cat "$prefix/include/mpfr.h"
} >"$work/mpfr.h"
mv "$work/mpfr.h" "$prefix/include/mpfr.h"

echo "web-deps: Qt base" >&2
# The page brings the one font the programs draw with; Qt's three for the web would be a
# megabyte more to download.
perl -0pi -e 's/set\(wasmfonts_resource_files.*?\$\{wasmfonts_resource_files\}\n\)\n//s' \
    "$work"/qt6-base-*/src/plugins/platforms/wasm/CMakeLists.txt
if grep -q wasmfonts "$work"/qt6-base-*/src/plugins/platforms/wasm/CMakeLists.txt; then
    echo "web-deps: Qt's fonts for the web are still in its build" >&2
    exit 1
fi
# Less work on the page for every paint (the patch says why).
patch -p1 -d "$(echo "$work"/qt6-base-*/)" <"$qt_patch" >>"$log"
mkdir -p "$work/qt-build"
cd "$work/qt-build"
# The web platform draws through WebGL, so OpenGL stays. Qt Test is left out: the page's tests
# drive it from the browser. Left out of the download too: what the program never uses, the
# MIME types' database, the image formats GIF and ICO, two calendars, and SHA-3 unrolled for
# speed.
"$work"/qt6-base-*/configure -prefix "$prefix" \
    -platform wasm-emscripten -qt-host-path /usr -release -static \
    -nomake tests -nomake examples -no-dbus -no-icu -no-fontconfig \
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-xml \
    -no-feature-concurrent -no-feature-testlib -no-feature-thread -no-libjpeg \
    -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre \
    "${qt_trim[@]}" -no-feature-inputdialog \
    -no-feature-mimetype-database -no-feature-gif -no-feature-ico -no-feature-sha3-fast \
    -no-feature-jalalicalendar -no-feature-islamiccivilcalendar \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$emscripten_toolchain" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/"$(dpkg-architecture -qDEB_HOST_MULTIARCH)"/cmake \
    >>"$log" 2>&1
cmake --build . --parallel "$jobs" >>"$log" 2>&1
cmake --install . >>"$log" 2>&1

deps_end
