#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds what the web page links, MPFR (on GMP's mini-gmp) and Qt base, static, for WebAssembly
# with Debian's Emscripten, from the same Debian source packages as the Linux build. The result
# goes into a per-user cache keyed by the versions, so only the first build is slow.
# Prints the prefix to build against.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/deps/cache.sh"
. "$root/scripts/deps/qtbase.sh"
. "$root/scripts/deps/cross.sh"

emscripten=$(dpkg-query -W -f '${Version}' emscripten)
revision=r4 # raise when the scripts build differently; the patches are in the key themselves
key="gmp-${gmp#*:}-mpfr-$mpfr-$(qt_key web)-emscripten-$emscripten-$revision"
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
# Without Qt's fonts for the web, and less work on the page for every paint (the patches say why).
qt_patch web
mkdir -p "$work/qt-build"
cd "$work/qt-build"
# The web platform draws through WebGL, so OpenGL stays. Qt Test is left out: the page's tests
# drive it from the browser. Left out of the download too: what the program never uses, the
# MIME types' database, the image formats GIF and ICO, two calendars, and SHA-3 unrolled for
# speed.
qt_configure "$emscripten_toolchain" -platform wasm-emscripten \
    -no-feature-testlib -no-feature-thread -no-feature-inputdialog \
    -no-feature-mimetype-database -no-feature-gif -no-feature-ico -no-feature-sha3-fast \
    -no-feature-jalalicalendar -no-feature-islamiccivilcalendar
cmake --build . --parallel "$jobs" >>"$log" 2>&1
cmake --install . >>"$log" 2>&1

deps_end
