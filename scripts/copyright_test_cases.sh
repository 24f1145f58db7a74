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
# shellcheck source-path=SCRIPTDIR source=cases-lib.sh
. "$(dirname "$(realpath "$0")")/cases-lib.sh"

case_passes "debian/copyright as it is" "$check" "$source" "$source/debian/copyright"

# faulty SED-SCRIPT: checks the copy of debian/copyright that the script makes.
faulty() {
    sed "$1" "$source/debian/copyright" >"$work/copyright"
    "$check" "$source" "$work/copyright"
}
case_fails "with the AppStream data under the GPL" -F \
    "metainfo.xml: REUSE says CC0-1.0, copyright says GPL-3.0-or-later" \
    faulty '/^Files: desktop\/io.github.tavendor.Tavendor.metainfo.xml/,/^License:/s/^License: .*/License: GPL-3.0-or-later/'
case_fails "with another holder" -F "copyright lacks the copyright 2026 The Tavendor developers" \
    faulty '0,/^Copyright: /s/^Copyright: .*/Copyright: 2026 Somebody else/'
case_fails "with no text for CC0-1.0" -F "no License paragraph with the text of CC0-1.0" \
    faulty '/^ To the extent possible under law/,$d'

exit "$failed"
