#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every file of a release says the same version: each file's name, and inside them
# what users see: tavendor-table --version and the Debian package's version, its two changelogs
# and AppStream data, the MSI's product version, the Windows programs' version information and
# the web app's manifest. release.sh runs it on what it built; it needs msitools and unzip.
# Usage: release_version_test.sh DIST VERSION
set -euo pipefail

dist=${1:?usage: release_version_test.sh DIST VERSION}
version=${2:?usage: release_version_test.sh DIST VERSION}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
said() {
    [[ $2 == "$version" ]] || fail "$1 says version ${2:-none}, not $version"
}

for name in "tavendor-$version"{-win64-setup.exe,-win64.msi,-win64.zip,-web.tar.gz,-offline.html,.tar.gz}; do
    [ -f "$dist/$name" ] || fail "no $name in $dist"
done
debs=("$dist"/tavendor_"$version"-*_*.deb)
[ -f "${debs[0]}" ] || fail "no Debian package of $version in $dist"
deb=${debs[0]}

dpkg-deb --extract "$deb" "$work/deb-tree"
said "tavendor-table --version" "$("$work/deb-tree/usr/bin/tavendor-table" --version | cut -d' ' -f2)"
# The Debian package's version is the upstream version with Debian's revision.
said "the Debian package" "$(dpkg-deb --field "$deb" Version | sed 's/-[^-]*$//')"
for changelog in changelog changelog.Debian; do
    said "the $changelog" "$(gzip -dc "$work/deb-tree/usr/share/doc/tavendor/$changelog.gz" |
        dpkg-parsechangelog -l - -S Version | sed 's/-[^-]*$//')"
done
said "the AppStream data" "$(dpkg-deb --fsys-tarfile "$deb" |
    tar --extract --to-stdout --wildcards './usr/share/metainfo/*.metainfo.xml' |
    grep -o -m1 '<release version="[^"]*"' | cut -d'"' -f2)"
said "the MSI" "$(msiinfo export "$dist/tavendor-$version-win64.msi" Property |
    sed -n 's/^ProductVersion\t\([^\r]*\)\r\?$/\1/p')"
for program in tavendor tavendor-table; do
    said "$program.exe" "$(unzip -p "$dist/tavendor-$version-win64.zip" "*/$program.exe" |
        strings -e l | grep -x -A1 ProductVersion | tail -n 1)"
done
said "the web app's manifest" "$(tar --extract --to-stdout --gzip \
    --file="$dist/tavendor-$version-web.tar.gz" "tavendor-$version-web/manifest.webmanifest" |
    sed -n 's/^  "version": "\(.*\)",$/\1/p')"
echo "ok: every file of $dist says version $version"
