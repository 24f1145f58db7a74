#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Lets monkey.py loose on the real tavendor in a private X server, with the screen reader's
# interface switched on so that it can read the controls, and checks that the program ends
# with status 0 once the window is closed. Prints the monkey's figures.
# Usage: monkey.sh path/to/tavendor [events, default 1000] [seed, default 8] [peak RSS bound in MB]
# TAVENDOR_TABLE names the tavendor-table to ask for the runs' lengths, unless it is on the PATH.
set -euo pipefail

app=$(realpath "${1:?usage: monkey.sh path/to/tavendor [events] [seed] [peak RSS MB]}")
table=${TAVENDOR_TABLE:-tavendor-table}
events=${2:-1000}
seed=${3:-8}
rss_bound=${4:-}

# shellcheck source-path=SCRIPTDIR source=../harness/x_session.sh
source "$(dirname "$0")/../harness/x_session.sh"
# AT-SPI needs a session bus; a private one ends with the script.
on_private_bus "$@"

# shellcheck disable=SC2119
start_x_session || fail "no X session"
start_accessibility || fail "no accessibility bus"
start_app "$app" || fail "no window titled Tavendor"

# Debian's python3, which the packages python3-pyatspi and python3-xlib serve.
/usr/bin/python3 "$(dirname "$0")/monkey.py" --pid "$app_pid" --window "$win" --table "$table" \
    --events "$events" --seed "$seed" ${rss_bound:+--peak-rss-mb "$rss_bound"} \
    || fail "see the monkey's report above"
expect_clean_exit 60
[[ -s $work/app.log ]] && sed 's/^/tavendor: /' "$work/app.log"
echo "monkey test passed"
