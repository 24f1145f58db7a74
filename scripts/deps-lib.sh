# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Steps shared by the builds for other platforms: by their dependency builds (windows-deps.sh,
# web-deps.sh) a per-user cache keyed by versions, Debian source packages from the system's own
# archive, and the GMP and MPFR builds; by the builds themselves (build-windows.sh,
# build-web.sh) Emscripten's environment and the CMake call. Sourced, not run.

# The source packages, the versions the Linux build links from Debian 12.
gmp=2:6.2.1+dfsg1-1.1
mpfr=4.2.0-1
qt=6.4.2+dfsg-10

# Qt base for the programs alone: what they never show (other dialogs, views and widgets, style
# sheets, graphics view, rich-text formats, PDF, undo) stays out, and the libraries are built for
# size, which the pacing and the table never notice. The programs draw with QPainter and show
# labels, a button, scroll bars and a message box. The input dialog is left out by the web build
# alone: Qt's Windows Vista style includes it whatever the features say.
qt_trim=(
    -optimize-size
    -no-feature-style-stylesheet -no-feature-graphicsview -no-feature-whatsthis
    -no-feature-mdiarea -no-feature-dockwidget -no-feature-calendarwidget
    -no-feature-datetimeedit -no-feature-fontcombobox -no-feature-lcdnumber -no-feature-dial
    -no-feature-splashscreen -no-feature-keysequenceedit -no-feature-syntaxhighlighter
    -no-feature-commandlinkbutton -no-feature-toolbox -no-feature-textbrowser
    -no-feature-columnview -no-feature-datawidgetmapper -no-feature-listwidget
    -no-feature-treewidget -no-feature-tablewidget
    -no-feature-colordialog -no-feature-filedialog -no-feature-fontdialog
    -no-feature-progressdialog -no-feature-errormessage -no-feature-wizard
    -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-textodfwriter
    -no-feature-pdf -no-feature-undocommand -no-feature-systemtrayicon -no-feature-movie
)

# deps_begin NAME KEY: sets prefix, work and log; prints the prefix and exits when it is built.
deps_begin() {
    prefix=${XDG_CACHE_HOME:-$HOME/.cache}/tavendor/$1/$2
    if [ -e "$prefix/.complete" ]; then
        echo "$prefix"
        exit 0
    fi
    work=$prefix.work
    log=$work/build.log
    rm -rf "$prefix" "$work"
    mkdir -p "$work/apt/lists/partial" "$work/apt/archives/partial"
    deps_name=$1
    trap 'echo "$deps_name: failed; the end of $log:" >&2; tail -n 30 "$log" >&2' ERR
    jobs=$(nproc)
}

# deps_source PACKAGE=VERSION...: unpacks the source packages into $work, from the Debian
# archive the system's apt already uses (a mirror included), with an apt state of our own so
# that the system's stays as it is.
deps_source() {
    apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
        'Created-By: Packages' 'Origin: Debian' | sort -u |
        sed 's|^|deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] |' \
            >"$work/apt/sources.list"
    if [ ! -s "$work/apt/sources.list" ]; then
        echo "deps: apt knows no Debian archive; run apt-get update first" >&2
        return 1
    fi
    local apt_options=(
        -o "Dir::Etc::SourceList=$work/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
        -o "Dir::State=$work/apt" -o "Dir::State::Lists=$work/apt/lists"
        -o "Dir::Cache=$work/apt" -o Debug::NoLocking=1 -o APT::Sandbox::User=root
    )
    apt-get "${apt_options[@]}" update >>"$log" 2>&1
    (cd "$work" && apt-get "${apt_options[@]}" source "$@" >>"$log" 2>&1)
}

# deps_gmp CONFIGURE-WRAPPER CONFIGURE-ARGUMENTS...: GMP, static, into $prefix. The wrapper
# (env, emconfigure) runs configure, which writes the compilers it sets into the makefiles.
deps_gmp() {
    local wrapper=$1
    shift
    echo "deps: GMP" >&2
    cd "$work"/gmp-*/
    # Debian's source leaves out the manual that the build wants to enter.
    mkdir -p doc
    printf 'all install install-data install-exec check:\n' >doc/Makefile.in
    "$wrapper" ./configure "$@" --prefix="$prefix" --enable-static --disable-shared >>"$log" 2>&1
    make -j"$jobs" >>"$log" 2>&1
    make install >>"$log" 2>&1
}

# deps_mpfr CONFIGURE-WRAPPER CONFIGURE-ARGUMENTS...: MPFR, static, into $prefix, on the GMP
# that the arguments name; leaves the working directory in MPFR's source.
deps_mpfr() {
    local wrapper=$1
    shift
    echo "deps: MPFR" >&2
    cd "$work"/mpfr4-*/
    "$wrapper" ./configure "$@" --prefix="$prefix" --enable-static --disable-shared >>"$log" 2>&1
    make -j"$jobs" >>"$log" 2>&1
    make install >>"$log" 2>&1
}

# deps_end: keeps the log beside the result and marks the prefix complete.
deps_end() {
    cp "$log" "$prefix/build.log"
    rm -rf "$work"
    touch "$prefix/.complete"
    echo "$prefix"
}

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
