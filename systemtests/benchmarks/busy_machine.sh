#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs each system test (those labelled smoke) of a build folder RUNS times while stress-ng keeps
# twice as many processor workers busy as there are cores, and prints the passes and failures
# of each: a test that fails only here cannot tell a fault of the program from a slow machine.
# With --quiet, the same without the load. Not part of the suite; it takes a while.
# Usage: busy_machine.sh [--quiet] BUILD_DIR [RUNS, default 5]
set -euo pipefail

load=true
if [[ ${1:-} == --quiet ]]; then
    load=false
    shift
fi
build=$(realpath "${1:?usage: busy_machine.sh [--quiet] BUILD_DIR [RUNS]}")
runs=${2:-5}
work=$(mktemp -d)
trap 'kill "${stress_pid:-}" 2>/dev/null || true; wait; rm -rf "$work"' EXIT

if $load; then
    stress-ng --cpu $((2 * $(nproc))) --timeout 0 --quiet &
    stress_pid=$!
fi

mapfile -t tests < <(ctest --test-dir "$build" -L smoke -N | awk '/Test +#/ { print $3 }')
printf '%-28s %5s %7s %9s  %s\n' test runs passed failed "$($load && echo "under load" || echo quiet)"
for test in "${tests[@]}"; do
    passed=0 failed=0
    for ((run = 1; run <= runs; run++)); do
        if ctest --test-dir "$build" -R "^$test\$" --output-on-failure >"$work/$test.$run.log" 2>&1; then
            passed=$((passed + 1))
        else
            failed=$((failed + 1))
            cp "$work/$test.$run.log" "$build/busy_machine.$test.$run.log"
        fi
    done
    printf '%-28s %5d %7d %9d\n' "$test" "$runs" "$passed" "$failed"
done
echo "The logs of failed runs are in $build/busy_machine.*.log"
