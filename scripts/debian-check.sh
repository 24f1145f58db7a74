#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian source package in debian/ as Debian's builders do and checks it: sbuild in a
# clean Debian 12 chroot, made by mmdebstrap from the system's own apt sources, twice (in build
# folders of different names, at different times), the two builds compared byte for byte,
# lintian at its most demanding on the first build's .changes, and the package's autopkgtests
# in another clean chroot of the least that Debian holds, with only what the package and the
# tests depend on. One line for each step, then "N passed, M failed".
# Results and logs go to build-debian/ (or $DEBIAN_CHECK_DIR); the chroots are kept for the day
# in ~/.cache/tavendor/debian/ (scripts/debian-lib.sh). The tree is packed as git knows it,
# committed or not; outside a git clone, as it is.
# Usage: debian-check.sh   (exit status 1 when a step failed)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 1

"$root/scripts/install-deps.sh" --debian || exit 1

out=${DEBIAN_CHECK_DIR:-$root/build-debian}
rm -rf "$out"
mkdir -p "$out"
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
upstream_version=${version%-*}
arch=$(dpkg --print-architecture)
passed=0
failed=0
# Set by the steps that make them, read by those after (scripts/debian-lib.sh among them).
# shellcheck disable=SC2034
build_chroot='' test_chroot='' dsc=''
# shellcheck source-path=SCRIPTDIR source=debian-lib.sh
source "$root/scripts/debian-lib.sh"

# step NAME FUNCTION: runs the function with its output in NAME.log; the function's last line
# on descriptor 3 says what it came to.
step() {
    local name=$1 started=$SECONDS said
    shift
    exec 3>"$out/$name.said"
    if "$@" >"$out/$name.log" 2>&1; then
        passed=$((passed + 1))
        said="ok"
    else
        failed=$((failed + 1))
        said="FAIL"
    fi
    exec 3>&-
    local detail
    detail=$(tail -n 1 "$out/$name.said")
    echo "$said: $name ($((SECONDS - started)) s): ${detail:-see $out/$name.log}"
}
# What a step tells.
tell() { echo "$*" >&3; }

chroots() {
    debian_chroots >"$out/chroots.said.log" || return 1
    cat "$out/chroots.said.log"
    tell "$(tail -n 1 "$out/chroots.said.log")"
}

# The upstream tarball as the release makes it (tavendor-VERSION.tar.gz, without debian/), from
# the tree as git knows it, committed or not, without what git ignores (outside git, the tree as
# it is); then the source package from it and debian/.
source_package() {
    local files
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        files=$(git ls-files --cached --others --exclude-standard -- . ':(exclude)debian' |
            while read -r file; do [[ ! -e $file && ! -L $file ]] || echo "$file"; done)
    else
        files=$(find . -mindepth 1 -maxdepth 1 ! -name 'build*' ! -name dist ! -name debian -printf '%P\n')
    fi
    tar --create --sort=name --mtime="@$(dpkg-parsechangelog -l debian/changelog -S Timestamp)" \
        --owner=0 --group=0 --numeric-owner --mode=u=rwX,go=rX \
        --transform="s|^|tavendor-$upstream_version/|" --verbatim-files-from \
        --files-from=<(echo "$files") | gzip -9n >"$out/tavendor-$upstream_version.tar.gz" ||
        return 1
    debian_source "$out/tavendor-$upstream_version.tar.gz" debian "$out/source" || return 1
    tell "$(cd "$out/source" && echo tavendor_*.*)"
}

build() {
    debian_build "$dsc" "$out/$1" || return 1
    local debs=("$out/$1"/*.deb)
    tell "$(basename "$out/$1/tavendor_${version}_$arch.changes") with ${#debs[@]} packages"
}

# The packages of both builds are the same files, byte for byte.
same_bytes() {
    local deb other sums=() different=0
    for deb in "$out"/build1/*.deb; do
        other=$out/build2/${deb##*/}
        if ! cmp "$deb" "$other"; then
            command -v diffoscope >/dev/null && diffoscope "$deb" "$other"
            different=1
        fi
        sums+=("${deb##*/} $(sha256sum <"$deb" | cut -d' ' -f1)")
    done
    printf '%s\n' "${sums[@]}"
    if ((different)); then
        tell "the builds differ (see same-bytes.log)"
        return 1
    fi
    local joined
    joined=$(printf '%s, ' "${sums[@]}")
    tell "${joined%, }"
}

# Every tag, down to pedantic and experimental ones; overrides count only where they stand.
lintian_check() {
    local args=(--pedantic --display-info --display-experimental --show-overrides)
    [[ $(id -u) -ne 0 ]] || args+=(--allow-root)
    lintian "${args[@]}" "$out/build1/tavendor_${version}_$arch.changes" >"$out/lintian.txt" 2>&1
    local status=$?
    cat "$out/lintian.txt"
    local tags overridden
    tags=$(grep -c '^[EWIPX]:' "$out/lintian.txt")
    overridden=$(grep -c '^O:' "$out/lintian.txt")
    if ((status != 0 || tags != 0)); then
        tell "$tags tag(s): $(grep -m 3 '^[EWIPX]:' "$out/lintian.txt" | tr '\n' ' ')"
        return 1
    fi
    tell "lintian --pedantic -I -E: no tags ($overridden overridden, as debian/*lintian-overrides say why)"
}

# The tests in debian/tests of the first build's packages, in a fresh copy of the chroot of the
# required packages alone, brought up to date first as on Debian's CI.
autopkgtest_check() {
    autopkgtest --apt-upgrade --output-dir="$out/autopkgtest" \
        "$out/build1/tavendor_${version}_$arch.changes" -- unshare --release bookworm --arch "$arch" --tarball "$test_chroot"
    local status=$?
    local summary=$out/autopkgtest/summary
    [[ -s $summary ]] && cat "$summary"
    if ((status != 0)) || [[ ! -s $summary ]]; then
        tell "exit status $status: $(tr -s ' \n' ' ' <"$summary" 2>/dev/null)"
        return 1
    fi
    tell "$(awk '{ print $1 " " $2 }' "$summary" | paste -sd, - | sed 's/,/, /g')"
}

step chroots chroots
step source-package source_package
step build1 build build1
step build2 build build2
step same-bytes same_bytes
step lintian lintian_check
step autopkgtest autopkgtest_check
echo "$passed passed, $failed failed"
((failed == 0))
