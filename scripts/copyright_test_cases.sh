#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks copyright_test.py on faulty copies of debian/copyright: a file given another licence, a
# holder left out, a licence without its text. Each must fail and name what is wrong; the file
# as it is passes.
# Usage: copyright_test_cases.sh SOURCE_DIR   (exit status 77: what the check needs is missing)
set -euo pipefail

source=$(realpath "${1:?usage: copyright_test_cases.sh SOURCE_DIR}")
check=$(dirname "$(realpath "$0")")/copyright_test.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

status=0
"$check" "$source" "$source/debian/copyright" >"$work/out" 2>&1 || status=$?
if ((status == 77)); then
    cat "$work/out"
    exit 77
elif ((status != 0)); then
    echo "FAIL: debian/copyright as it is does not pass:" >&2
    cat "$work/out" >&2
    failed=1
else
    echo "ok: debian/copyright as it is passes"
fi

# fails_with WHAT EXPECTED SED-SCRIPT: the copy that the script makes fails with EXPECTED.
fails_with() {
    sed "$3" "$source/debian/copyright" >"$work/copyright"
    if "$check" "$source" "$work/copyright" >"$work/out" 2>&1; then
        echo "FAIL: passes with $1" >&2
        failed=1
    elif ! grep -q -- "$2" "$work/out"; then
        echo "FAIL: fails with $1 but does not say \"$2\":" >&2
        cat "$work/out" >&2
        failed=1
    else
        echo "ok: fails with $1"
    fi
}
fails_with "the AppStream data under the GPL" \
    "metainfo.xml: REUSE says CC0-1.0, copyright says GPL-3.0-or-later" \
    '/^Files: desktop\/io.github.tavendor.Tavendor.metainfo.xml/,/^License:/s/^License: .*/License: GPL-3.0-or-later/'
fails_with "another holder" "copyright lacks the copyright 2026 The Tavendor developers" \
    '0,/^Copyright: /s/^Copyright: .*/Copyright: 2026 Somebody else/'
fails_with "no text for CC0-1.0" "no License paragraph with the text of CC0-1.0" \
    '/^ To the extent possible under law/,$d'

exit "$failed"
