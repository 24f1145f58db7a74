#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package from the build tree with CPack and checks it: its name, its control
# fields, its contents, that the programs in it are stripped, and that lintian finds no error.
# Usage: package_test.sh BUILD_DIR VERSION   (exit status 77: a tool is missing)
set -euo pipefail

build=$(realpath "${1:?usage: package_test.sh BUILD_DIR VERSION}")
version=${2:?}
here=$(dirname "$(realpath "$0")")
# shellcheck source-path=SCRIPTDIR source=check_lib.sh
source "$here/check_lib.sh"
require_tools cpack dpkg-deb dpkg-shlibdeps lintian readelf
out=$scratch

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || {
    cat "$out/cpack.log" >&2
    echo "FAIL: cpack" >&2
    exit 1
}
deb=$out/tavendor_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { echo "FAIL: no $(basename "$deb") in: $(ls "$out")" >&2; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == tavendor ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version)"
[[ $(field Section) == science ]] || fail "Section: $(field Section)"
# dpkg-shlibdeps' share (Qt, MPFR, the C++ run time), the two that Qt only loads at run time,
# and the Qt release whose platform interface the program uses.
depends=$(field Depends)
for package in libc6 libstdc++6 libmpfr6 libqt6core6 libqt6gui6 libqt6widgets6 \
        fonts-dejavu-extra qt6-qpa-plugins qt6-base-abi; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done
# Qt SVG only draws the icons at build time; tavendor-table writes its SVG by itself.
[[ ", $depends," != *", libqt6svg"* ]] || fail "Depends has Qt SVG, used by no program: $depends"

# The same files as `cmake --install`, under /usr, each readable by everyone.
if ! diff -u <(grep -v '^#' "$here/installed-files" | sed 's|^|usr/|') \
        <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | LC_ALL=C sort); then
    fail "package contents differ from desktop/installed-files (- listed, + packed)"
fi
if dpkg-deb -c "$deb" | awk '$1 !~ /^-rw-r--r--|^-rwxr-xr-x|^drwxr-xr-x/ || $2 != "root/root"' | grep .; then
    fail "files above are not root's or not readable by everyone"
fi

dpkg-deb -x "$deb" "$out/tree"
for program in tavendor tavendor-table; do
    if readelf -S --wide "$out/tree/usr/bin/$program" | grep -Eq '\.(symtab|debug_info) '; then
        fail "usr/bin/$program is not stripped"
    fi
done

lintian_args=(--fail-on error --display-info)
[[ $(id -u) -ne 0 ]] || lintian_args+=(--allow-root)
lintian "${lintian_args[@]}" "$deb" >"$out/lintian.log" 2>&1 || fail "lintian found errors"
cat "$out/lintian.log"
grep -q '^E:' "$out/lintian.log" && fail "lintian errors above"

echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, Installed-Size $(field Installed-Size) KiB"
echo "Depends: $depends"
exit "$failed"
