# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034
# What the system tests share whatever the display server: a folder for logs that goes away
# with the test, the processes to end with it, polling, starting the program and failing with
# what it printed, finding a window. Sourced by the session files (x_session.sh), which add
# their display server.
# Sets $work and, once the program runs, $app_pid and $win.

# Where the main window's frame belongs, "left,top widthxheight", as its description says;
# CTest passes it on.
window_bounds=${TAVENDOR_WINDOW_BOUNDS:-}

work=$(mktemp -d)
pids=()

cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Runs the test script again, with its arguments, on a session bus of its own, on which the
# accessibility bus starts, unless it runs there already. What the bus and the services it
# starts say goes nowhere; the script's own output comes back on descriptors 3 and 4. Call it
# first thing after sourcing.
on_private_bus() {
    if [[ -n ${TAVENDOR_OWN_BUS:-} ]]; then
        exec 1>&3 2>&4 3>&- 4>&-
        return
    fi
    rm -rf "$work"
    exec 3>&1 4>&2
    TAVENDOR_OWN_BUS=1 exec dbus-run-session -- "$0" "$@" >/dev/null 2>&1
}

# Polls a command until it succeeds, for at most $1 seconds.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# The first visible X11 window whose name matches the regex $1, once it is there (with --any
# also one that is not visible, such as a minimised one). The match ignores case; Qt's hidden
# leader window "tavendor" is never visible. xdotool gives up at an X error when a window goes
# away while it looks at it, as windows do while a program starts under Wine: it asks again.
find_window() {
    local visible=--onlyvisible found
    if [[ $1 == --any ]]; then
        visible=
        shift
    fi
    window_found() {
        found=$(xdotool search $visible --name "$1" 2>/dev/null | head -n1) && [[ -n $found ]]
    }
    wait_for 20 window_found "$1" && echo "$found"
}

# Starts the program given, with its arguments, and waits for its main window.
start_app() {
    "$@" >"$work/app.log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
    win=$(find_window '^Tavendor$')
}

# Ends the test with a reason, the program's status if it has ended, and what it printed.
fail() {
    echo "FAIL: $*" >&2
    if [[ -n ${app_pid:-} ]] && exited; then
        wait "$app_pid" && status=0 || status=$?
        echo "tavendor has ended with status $status" >&2
    fi
    [[ -s $work/app.log ]] && sed 's/^/tavendor: /' "$work/app.log" >&2
    fail_logs >&2
    exit 1
}

# What else a failure reports: a test with logs of its own defines it again.
fail_logs() { :; }

# Waits at most $1 seconds for the program to end once its window was closed, and fails
# unless it ended with status 0.
expect_clean_exit() {
    wait_for "$1" exited || fail "program still running $1 s after the window was closed"
    local status=0
    wait "$app_pid" || status=$?
    ((status == 0)) || fail "exit status $status after closing, expected 0"
}

# Until it is waited for, an ended child stays as a zombie.
exited() { [[ $(ps -o stat= -p "$app_pid") != [^Z]* ]]; }
