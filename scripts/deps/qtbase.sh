# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Qt base as the dependency builds (windows-deps.sh, web-deps.sh) make it: Debian's source changed
# by a platform's series of patches, qtbase/PLATFORM/NN-*.patch, each one change that says why,
# applied in the order of their numbers; and configured with what the platforms share. Sourced
# after cache.sh, not run.

# qt_series PLATFORM: the platform's (web, windows) patches, in the order they apply.
qt_series() {
    printf '%s\n' "$root/scripts/deps/qtbase/$1"/[0-9][0-9]-*.patch
}

# qt_key PLATFORM: Qt's part of the platform's cache key: the version and a digest of the
# series, which therefore builds anew whenever a patch changes, comes or goes.
qt_key() {
    local patches digest
    mapfile -t patches < <(qt_series "$1")
    digest=$(cat "${patches[@]}" | sha256sum | cut -c 1-12)
    echo "qt-$qt-$digest"
}

# qt_patch PLATFORM: applies the platform's series to the Qt source in $work; a patch that does
# not apply exactly stops the build.
qt_patch() {
    local source patches patch
    source=$(echo "$work"/qt6-base-*/)
    mapfile -t patches < <(qt_series "$1")
    for patch in "${patches[@]}"; do
        echo "qtbase: ${patch##*/}" >>"$log"
        patch --batch --forward --fuzz=0 -p1 -d "$source" -i "$patch" >>"$log"
    done
}

# qt_configure TOOLCHAIN OPTION...: configures Qt base from $work in the working directory, for
# $prefix, with CMake's TOOLCHAIN file and Ninja, with what both platforms take and then OPTION.
# Both: Qt built static and for release with this machine's Qt as the host's, without its tests
# and examples, D-Bus, ICU, fontconfig, SQL, networking, printing, XML, Qt Concurrent and JPEG;
# its own copies of zlib, libpng, FreeType, HarfBuzz and PCRE2. And Qt base for the programs
# alone: what they never show (other dialogs, views and widgets, style sheets, graphics view,
# rich-text formats, PDF, undo) stays out, and the libraries are built for size, which the
# pacing and the table never notice. The programs draw with QPainter and show labels, a button,
# scroll bars and a message box. The input dialog is left out by the web build alone: Qt's
# Windows Vista style includes it whatever the features say.
qt_configure() {
    local toolchain=$1
    shift
    "$work"/qt6-base-*/configure -prefix "$prefix" -static -release -qt-host-path /usr \
        -nomake tests -nomake examples -no-dbus -no-icu -no-fontconfig \
        -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-xml \
        -no-feature-concurrent -no-libjpeg -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre \
        -optimize-size \
        -no-feature-style-stylesheet -no-feature-graphicsview -no-feature-whatsthis \
        -no-feature-mdiarea -no-feature-dockwidget -no-feature-calendarwidget \
        -no-feature-datetimeedit -no-feature-fontcombobox -no-feature-lcdnumber -no-feature-dial \
        -no-feature-splashscreen -no-feature-keysequenceedit -no-feature-syntaxhighlighter \
        -no-feature-commandlinkbutton -no-feature-toolbox -no-feature-textbrowser \
        -no-feature-columnview -no-feature-datawidgetmapper -no-feature-listwidget \
        -no-feature-treewidget -no-feature-tablewidget \
        -no-feature-colordialog -no-feature-filedialog -no-feature-fontdialog \
        -no-feature-progressdialog -no-feature-errormessage -no-feature-wizard \
        -no-feature-textmarkdownreader -no-feature-textmarkdownwriter -no-feature-textodfwriter \
        -no-feature-pdf -no-feature-undocommand -no-feature-systemtrayicon -no-feature-movie \
        "$@" \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/"$(dpkg-architecture -qDEB_HOST_MULTIARCH)"/cmake \
        >>"$log" 2>&1
}
