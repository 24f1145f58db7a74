# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What the tests of the tree's own checks share: each runs the check on inputs made for the case
# and says "ok:" or "FAIL:" with what it saw; the test exits with $failed. The output of a case
# goes to $work/out, in the test's own temporary folder. Sourced, not run.

failed=0

# case_passes WHAT COMMAND...: COMMAND passes. Exit status 77 (what the check needs is missing)
# skips the whole test.
case_passes() {
    local what=$1 status=0
    shift
    "$@" >"$work/out" 2>&1 || status=$?
    if ((status == 77)); then
        cat "$work/out"
        exit 77
    elif ((status != 0)); then
        echo "FAIL: does not pass $what:" >&2
        grep -v '^$' "$work/out" >&2
        failed=1
    else
        echo "ok: passes $what"
    fi
}

# case_fails WHAT GREP-OPTIONS EXPECTED COMMAND...: COMMAND fails, and grep with GREP-OPTIONS
# (-F, -xF, -E, …) finds EXPECTED in what it prints.
case_fails() {
    local what=$1 options=$2 expected=$3
    shift 3
    if "$@" >"$work/out" 2>&1; then
        echo "FAIL: passes $what" >&2
        failed=1
    elif ! grep -q "$options" -- "$expected" "$work/out"; then
        echo "FAIL: fails $what without saying \"$expected\":" >&2
        cat "$work/out" >&2
        failed=1
    else
        echo "ok: fails $what"
    fi
}
