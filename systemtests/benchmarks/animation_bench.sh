#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs animation_bench.py against each program given, one after the other in the same private
# X server with a window manager, so that two builds compare in one sitting.
# Usage: animation_bench.sh path/to/tavendor [another/tavendor ...]
set -euo pipefail

(($# > 0)) || {
    echo "usage: animation_bench.sh path/to/tavendor [another/tavendor ...]" >&2
    exit 2
}
programs=()
for program in "$@"; do programs+=("$(realpath "$program")"); done
runs=${ANIMATION_BENCH_RUNS:-5}
# shellcheck source-path=SCRIPTDIR source=../harness/x_session.sh
source "$(dirname "$0")/../harness/x_session.sh"

# shellcheck disable=SC2119
start_x_session || fail "no X session"
for program in "${programs[@]}"; do
    start_app "$program" || fail "no window titled Tavendor from $program"
    # Debian's python3, which the package python3-xlib serves.
    /usr/bin/python3 "$(dirname "$0")/animation_bench.py" --pid "$app_pid" --window "$win" \
        --runs "$runs" --name "$program" || fail "the benchmark of $program broke off"
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
done
