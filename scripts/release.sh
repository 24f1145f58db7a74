#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a release from the tree, each platform from scratch, into dist/: the Debian package (as
# Debian's builders make it from the source tarball and debian/: scripts/debian-lib.sh), the
# Windows installer, the Windows Installer package and the portable zip, the web page's folder
# as one archive and the page in one file, the source tarball, and SHA256SUMS. Then checks that
# every file says the same version. Two runs from the same commit give the same bytes: every
# time stamp is the last commit's (SOURCE_DATE_EPOCH; outside a git clone, set it yourself).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

fail() {
    echo "release.sh: $*" >&2
    exit 1
}

version=$(sed -n 's/^project(Tavendor VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no project version in CMakeLists.txt"
in_git=false
git rev-parse --is-inside-work-tree >/dev/null 2>&1 && in_git=true
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    $in_git || fail "outside a git clone, set SOURCE_DATE_EPOCH"
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH
# The source tarball leaves the Debian packaging out.
[ -f debian/changelog ] || fail "no debian/: the Debian package is made from a git clone"

scripts/install-deps.sh --windows --web --debian
work=$root/build-release
rm -rf "$work" dist
mkdir -p "$work" dist

BUILD_DIR=$work/windows scripts/build-windows.sh -DBUILD_TESTING=OFF
BUILD_DIR=$work/web scripts/build-web.sh -DBUILD_TESTING=OFF

cp "$work"/windows/tavendor-"$version"-win64{-setup.exe,.msi,.zip} dist/
cp "$work/web/tavendor-offline.html" "dist/tavendor-$version-offline.html"

# Archives in a fixed order, with the commit's time and no owner, compressed without a name or
# time of their own.
archive() {
    local name=$1 folder=$2
    shift 2
    tar --create --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
        --mode=u=rwX,go=rX --transform="s|^|$name/|" --directory="$folder" "$@" |
        gzip -9n >"dist/$name.tar.gz"
}
# What a web server serves, as the web build installs it.
cmake --install "$work/web" --prefix "$work/web-served" >/dev/null
# And beside the page, its scripts and the program, the same gzip'd, which nginx's gzip_static
# (and Caddy's precompressed) serves as they are: the server compresses nothing itself.
for file in "$work/web-served"/*.html "$work/web-served"/*.js "$work/web-served"/*.wasm; do
    gzip -9nk "$file"
done
mapfile -t served < <(cd "$work/web-served" && printf '%s\n' *)
archive "tavendor-$version-web" "$work/web-served" "${served[@]}"
# The source, without the Debian packaging, which the Debian source package adds to it.
if $in_git; then
    git archive --format=tar --prefix="tavendor-$version/" HEAD -- . ':(exclude)debian' |
        gzip -9n >"dist/tavendor-$version.tar.gz"
else
    mapfile -t tree < <(find . -mindepth 1 -maxdepth 1 ! -name 'build*' ! -name dist ! -name debian \
        -printf '%P\n')
    archive "tavendor-$version" . "${tree[@]}"
fi

# The Debian package, built by sbuild in a clean Debian 12 chroot from that tarball and debian/.
# shellcheck source-path=SCRIPTDIR source=debian-lib.sh
source scripts/debian-lib.sh
debian_chroots >"$work/debian.log" 2>&1 || fail "no chroot (see $work/debian.log)"
debian_source "dist/tavendor-$version.tar.gz" debian "$work/debian" >>"$work/debian.log" 2>&1 &&
    debian_build "$dsc" "$work/debian/build" >>"$work/debian.log" 2>&1 ||
    fail "the Debian package did not build (see $work/debian.log)"
debian_version=$(dpkg-parsechangelog -l debian/changelog -S Version)
cp "$work/debian/build/tavendor_${debian_version}_$(dpkg --print-architecture).deb" dist/

# Every file says the same version: the file names above, and inside them what users see.
said() {
    [[ $2 == "$version" ]] || fail "$1 says version ${2:-none}, not $version"
}
deb=$(echo dist/tavendor_"$version"-*_*.deb)
dpkg-deb --extract "$deb" "$work/deb-tree"
said "tavendor-table --version" "$("$work/deb-tree/usr/bin/tavendor-table" --version | cut -d' ' -f2)"
# The Debian package's version is the upstream version with Debian's revision.
said "the Debian package" "$(dpkg-deb --field "$deb" Version | sed 's/-[^-]*$//')"
for changelog in changelog changelog.Debian; do
    said "the $changelog" "$(gzip -dc "$work/deb-tree/usr/share/doc/tavendor/$changelog.gz" |
        dpkg-parsechangelog -l - -S Version | sed 's/-[^-]*$//')"
done
said "the AppStream data" "$(dpkg-deb --fsys-tarfile "$deb" |
    tar --extract --to-stdout ./usr/share/metainfo/io.github.tavendor.Tavendor.metainfo.xml |
    grep -o -m1 '<release version="[^"]*"' | cut -d'"' -f2)"
said "the MSI" "$(msiinfo export "dist/tavendor-$version-win64.msi" Property |
    sed -n 's/^ProductVersion\t\([^\r]*\)\r\?$/\1/p')"
for program in tavendor tavendor-table; do
    said "$program.exe" "$(unzip -p "dist/tavendor-$version-win64.zip" "*/$program.exe" |
        strings -e l | grep -x -A1 ProductVersion | tail -n 1)"
done
said "the web app's manifest" "$(tar --extract --to-stdout --gzip \
    --file="dist/tavendor-$version-web.tar.gz" "tavendor-$version-web/manifest.webmanifest" |
    sed -n 's/^  "version": "\(.*\)",$/\1/p')"

(cd dist && sha256sum -- * >SHA256SUMS)
ls -l dist
