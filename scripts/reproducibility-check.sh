#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Proves that a release is the same bytes from every build: clones the last commit twice into
# folders of different names, runs scripts/release.sh in both side by side, and compares their
# dist/ folders file by file. Takes a quarter of an hour on two cores once the dependencies are
# built; not part of CI.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for build in first second-build; do
    git clone --quiet "$root" "$work/$build"
    (cd "$work/$build" && scripts/release.sh >"$work/$build.log" 2>&1) &
done
for job in $(jobs -p); do
    wait "$job" || {
        tail -n 20 "$work"/*.log >&2
        exit 1
    }
done

cd "$work"
if diff -r first/dist second-build/dist; then
    echo "Reproducible: $(git -C first log -1 --format=%h), $(find first/dist -type f | wc -l) files alike"
    cat first/dist/SHA256SUMS
else
    echo "Not reproducible: the files above differ" >&2
    exit 1
fi
