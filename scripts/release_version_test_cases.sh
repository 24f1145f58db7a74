#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks release_version_test.sh on a small made-up release of 1.2.3, whose files carry their
# versions where the real ones do: the release as made passes; with any one of them at 1.2.4, or
# a file left out, it fails and names it.
# Usage: release_version_test_cases.sh   (exit status 77: msitools or unzip is not installed)
set -euo pipefail

here=$(dirname "$(realpath "$0")")
for tool in wixl msiinfo unzip; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source-path=SCRIPTDIR source=cases-lib.sh
. "$here/cases-lib.sh"

# release [PART=VERSION...]: makes the release in $work/dist, each part at 1.2.3 unless told.
release() {
    declare -A v=([table]=1.2.3 [deb]=1.2.3 [changelog]=1.2.3 [changelog.Debian]=1.2.3
        [appstream]=1.2.3 [msi]=1.2.3 [tavendor.exe]=1.2.3 [tavendor-table.exe]=1.2.3
        [manifest]=1.2.3)
    local part
    for part in "$@"; do
        v[${part%%=*}]=${part#*=}
    done
    local dist=$work/dist deb=$work/deb win=$work/win/tavendor-1.2.3-win64
    local web=$work/web/tavendor-1.2.3-web
    rm -rf "$dist" "$deb" "$work/win" "$work/web"
    mkdir -p "$dist" "$deb/DEBIAN" "$deb/usr/bin" "$deb/usr/share/doc/tavendor" \
        "$deb/usr/share/metainfo" "$win" "$web"
    touch "$dist"/tavendor-1.2.3{-win64-setup.exe,-offline.html,.tar.gz}

    printf 'Package: tavendor\nVersion: %s-1\nArchitecture: all\nMaintainer: The Tavendor developers <tavendor@example.org>\nDescription: made up\n' \
        "${v[deb]}" >"$deb/DEBIAN/control"
    printf '#!/bin/sh\necho "tavendor-table %s"\n' "${v[table]}" >"$deb/usr/bin/tavendor-table"
    chmod +x "$deb/usr/bin/tavendor-table"
    for changelog in changelog changelog.Debian; do
        printf 'tavendor (%s) unstable; urgency=medium\n\n  * Made up.\n\n -- The Tavendor developers <tavendor@example.org>  Sun, 03 Jan 2027 10:00:00 +0000\n' \
            "${v[$changelog]}" | gzip -9n >"$deb/usr/share/doc/tavendor/$changelog.gz"
    done
    printf '<component>\n  <releases>\n    <release version="%s" date="2027-01-03"/>\n  </releases>\n</component>\n' \
        "${v[appstream]}" >"$deb/usr/share/metainfo/org.example.MadeUp.metainfo.xml"
    dpkg-deb --root-owner-group --build "$deb" "$dist/tavendor_1.2.3-1_all.deb" >/dev/null

    cat >"$work/tavendor.wxs" <<END
<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="*" Name="Tavendor" Language="1033" Version="${v[msi]}" Manufacturer="Tavendor"
           UpgradeCode="3b0cbd6e-5a2c-4d8e-9b1e-2f6f3c1f0a11">
    <Package InstallerVersion="200" Compressed="yes"/>
    <Directory Id="TARGETDIR" Name="SourceDir"/>
    <Feature Id="Programs" Level="1"/>
  </Product>
</Wix>
END
    wixl -o "$dist/tavendor-1.2.3-win64.msi" "$work/tavendor.wxs"
    # The version information's strings, in UTF-16 as Windows keeps them.
    for program in tavendor tavendor-table; do
        printf 'MZ\0\0FileVersion\0%s\0ProductVersion\0%s\0' "${v[$program.exe]}" \
            "${v[$program.exe]}" | iconv -f UTF-8 -t UTF-16LE >"$win/$program.exe"
    done
    (cd "$work/win" && python3 -m zipfile -c "$dist/tavendor-1.2.3-win64.zip" tavendor-1.2.3-win64)

    printf '{\n  "name": "Tavendor",\n  "version": "%s",\n  "display": "standalone"\n}\n' \
        "${v[manifest]}" >"$web/manifest.webmanifest"
    tar -C "$work/web" -czf "$dist/tavendor-1.2.3-web.tar.gz" tavendor-1.2.3-web
}
check() {
    "$here/release_version_test.sh" "$work/dist" 1.2.3
}

release
case_passes "the release as made" check

# What the check calls each part.
declare -A says=([table]="tavendor-table --version" [deb]="the Debian package"
    [changelog]="the changelog" [changelog.Debian]="the changelog.Debian"
    [appstream]="the AppStream data" [msi]="the MSI" [tavendor.exe]=tavendor.exe
    [tavendor-table.exe]=tavendor-table.exe [manifest]="the web app's manifest")
for part in "${!says[@]}"; do
    release "$part=1.2.4"
    case_fails "with ${says[$part]} at 1.2.4" -xF \
        "FAIL: ${says[$part]} says version 1.2.4, not 1.2.3" check
done

release
rm "$work/dist/tavendor-1.2.3-offline.html"
case_fails "without the page in one file" -xF \
    "FAIL: no tavendor-1.2.3-offline.html in $work/dist" check
release
rm "$work/dist/tavendor_1.2.3-1_all.deb"
case_fails "without the Debian package" -xF "FAIL: no Debian package of 1.2.3 in $work/dist" check

exit "$failed"
