# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What the builds for other platforms (build-windows.sh, build-web.sh) share: their dependencies
# from the cache, Emscripten's environment (which web-deps.sh needs too) and the CMake call.
# Sourced, not run.

# emscripten_env: what Debian's Emscripten needs around it, for the web dependency build and the
# web build alike. Qt looks for an emsdk: a folder named by EMSDK whose .emscripten names
# upstream/emscripten, where emcc answers --version; Debian's toolchain file does the rest.
emscripten_env() {
    # Another python3 on the PATH (pyenv, say) makes every compiler call slow.
    export EMSDK_PYTHON=/usr/bin/python3
    # acorn, for optimised links and for configure checks, which otherwise fail silently.
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    export EMSCRIPTEN=/usr/share/emscripten
    EMSDK=${XDG_CACHE_HOME:-$HOME/.cache}/tavendor/emsdk-$(cat /usr/share/emscripten/emscripten-version.txt)
    export EMSDK
    if [ ! -x "$EMSDK/upstream/emscripten/emcc" ]; then
        mkdir -p "$EMSDK/upstream/emscripten"
        echo "EMSCRIPTEN_ROOT = 'upstream/emscripten'" >"$EMSDK/.emscripten"
        ln -sf /usr/bin/emcc /usr/bin/em++ "$EMSDK/upstream/emscripten/"
    fi
    emscripten_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
}

# cross_prefix PLATFORM (windows, web): installs the packages the platform's build needs,
# builds its dependencies unless the cache has them, and prints their prefix.
cross_prefix() {
    "$root/scripts/install-deps.sh" "--$1" >&2
    "$root/scripts/$1-deps.sh"
}

# cross_configure BUILD PREFIX CHAINLOAD EMULATOR [CMAKE-ARGUMENTS...]: configures the build
# folder for another platform against the Qt and MPFR in PREFIX: Qt's toolchain file brings its
# own settings and then those of CHAINLOAD; the tests run through EMULATOR. pkg-config must not
# offer this machine's libraries to such a build.
cross_configure() {
    local build=$1 prefix=$2 chainload=$3 emulator=$4
    shift 4
    # render_icon draws the icon at build time, so it is built for this machine.
    cmake -S "$root" -B "$build/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        >/dev/null
    cmake --build "$build/host" --target render_icon >/dev/null
    # CMake keeps where it found Qt: a folder configured against an earlier build of the
    # dependencies starts afresh.
    if [ -f "$build/CMakeCache.txt" ] &&
        ! grep -qxF "Qt6_DIR:PATH=$prefix/lib/cmake/Qt6" "$build/CMakeCache.txt"; then
        rm "$build/CMakeCache.txt"
    fi
    export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$chainload" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        "-DCMAKE_CROSSCOMPILING_EMULATOR=$emulator" \
        -DTAVENDOR_RENDER_ICON="$build/host/desktop/render_icon" "$@" >/dev/null
}
