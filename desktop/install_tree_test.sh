#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build tree into an empty prefix and checks what lands there as a desktop and
# its tools would see it: the file list, the programs, the menu entry, the software centre's
# data, the icons, the manual pages and the changelog.
# Usage: install_tree_test.sh BUILD_DIR VERSION APP_ID   (exit status 77: a tool is missing)
set -euo pipefail

build=${1:?usage: install_tree_test.sh BUILD_DIR VERSION APP_ID}
version=${2:?}
id=${3:?}
here=$(dirname "$(realpath "$0")")
# shellcheck source-path=SCRIPTDIR source=check_lib.sh
source "$here/check_lib.sh"
require_tools desktop-file-validate appstreamcli man lexgrog dpkg-parsechangelog
prefix=$scratch

cmake --install "$build" --prefix "$prefix" >/dev/null

# Exactly the files listed, nothing left out and nothing extra.
if ! diff -u <(grep -v '^#' "$here/installed-files") \
        <(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort); then
    fail "installed files differ from desktop/installed-files (- listed, + installed)"
fi

# The programs run from the prefix.
for program in tavendor tavendor-table; do
    [[ -x $prefix/bin/$program ]] || fail "bin/$program is missing or not executable"
done
table=$("$prefix/bin/tavendor-table" 45 3) || fail "tavendor-table 45 3: exit status $?"
[[ $table == $'x\tHöhe_m\tFenster_x\tFenster_y\n'*$'\n15\t-230.25\t115\t430' ]] \
    || fail "tavendor-table 45 3 printed: $table"

# The validators' errors and warnings fail; desktop-file-validate's hints do not (it hints that
# Education and Science are both main categories, which is on purpose).
desktop=$prefix/share/applications/$id.desktop
if ! out=$(desktop-file-validate "$desktop" 2>&1) || grep -v ': hint: ' <<<"$out" | grep -q .; then
    fail "desktop-file-validate: $out"
fi
exec_line=$(grep '^Exec=' "$desktop")
[[ $exec_line == Exec=tavendor ]] || fail "desktop file: $exec_line"
grep -qx "Icon=$id" "$desktop" || fail "desktop file: the icon is not $id"

metainfo=$prefix/share/metainfo/$id.metainfo.xml
if ! out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || grep -q '^[EW]:' <<<"$out"; then
    fail "appstreamcli validate: $out"
fi
# The same together with the desktop file and the icons, as a software centre reads them.
if ! out=$(appstreamcli validate-tree --no-net "$prefix" 2>&1) || grep -q '^[EW]:' <<<"$out"; then
    fail "appstreamcli validate-tree: $out"
fi
newest=$(grep -o -m1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
[[ $newest == "$version" ]] || fail "newest release in the metainfo is $newest, not $version"

# Each PNG is as large as the folder it sits in says: its width and height are the big-endian
# words at bytes 16 and 20 of the header.
for size in 16 22 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
    [[ -f $png ]] || continue
    dimensions=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $1 * 2^24 + $2 * 2^16 + $3 * 256 + $4 "x" $5 * 2^24 + $6 * 2^16 + $7 * 256 + $8 }')
    [[ $dimensions == "${size}x$size" ]] || fail "$size x $size icon is $dimensions"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "scalable icon is no SVG"

# The manual pages format without a single warning, and man's index reads their NAME line.
for page in tavendor tavendor-table; do
    file=$prefix/share/man/man1/$page.1.gz
    [[ -f $file ]] || continue
    warnings=$(MANWIDTH=80 man -l --warnings -E UTF-8 "$file" 2>&1 >/dev/null) || fail "man $page failed"
    [[ -z $warnings ]] || fail "man $page: $warnings"
    lexgrog "$file" >/dev/null || fail "lexgrog cannot read the NAME line of $page"
done

changelog=$prefix/share/doc/tavendor/changelog.gz
if [[ -f $changelog ]]; then
    top=$(zcat "$changelog" | dpkg-parsechangelog -l - -S Version) || fail "changelog does not parse"
    [[ ${top:-} == "$version" ]] || fail "newest changelog entry is ${top:-none}, not $version"
fi

exit "$failed"
