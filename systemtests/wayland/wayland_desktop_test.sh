#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real tavendor on a Wayland desktop: Weston, headless, with Xwayland. Unasked, it takes
# X11 and shows its window at its place without a word on stderr; asked for native Wayland, or
# without an X server, it runs natively; when the compositor goes away during a run, it says so
# in German.
# Usage: wayland_desktop_test.sh path/to/tavendor
set -euo pipefail

app=$(realpath "${1:?usage: wayland_desktop_test.sh path/to/tavendor}")
name=$(basename "$app")
# shellcheck source-path=SCRIPTDIR source=wayland_session.sh
source "$(dirname "$0")/wayland_session.sh"
on_private_bus "$@"

# What the compositor and each start of the program printed.
fail_logs() {
    [[ -s $work/weston.log ]] && tail -n 20 "$work/weston.log" | sed 's/^/weston: /'
    for log in "$work"/*.err; do
        [[ -s $log ]] && sed "s/^/$(basename "$log" .err): /" "$log"
    done
    return 0
}

# shellcheck disable=SC2119
start_wayland_session || fail "no Wayland desktop"

# Starts the program as "start LOG [VARIABLE=VALUE | -u VARIABLE]... [-- ARGUMENT...]"; its
# output goes to $work/LOG.out and $work/LOG.err.
start() {
    local log=$1 environment=()
    shift
    while (($#)) && [[ $1 != -- ]]; do
        environment+=("$1")
        shift
    done
    (($#)) && shift
    env "${environment[@]}" "$app" "$@" >"$work/$log.out" 2>"$work/$log.err" &
    app_pid=$!
    pids+=("$app_pid")
}
x_window() {
    local window
    window=$(xdotool search --onlyvisible --name '^Tavendor$' 2>/dev/null | head -n1)
    [[ -n $window ]] && echo "$window"
}
stop() {
    kill "$1"
    wait "$1" 2>/dev/null || true
}

# Unasked, on X11 through Xwayland.
start x11
win=$(find_window '^Tavendor$') || fail "no window titled Tavendor on Xwayland"
# Weston's window manager publishes no frame extents, so Qt counts the frame as nothing and the
# client area has the designed outer size.
[[ $window_bounds =~ ^([0-9]+),([0-9]+)\ (([0-9]+)x([0-9]+))$ ]] \
    || fail "TAVENDOR_WINDOW_BOUNDS is not \"left,top widthxheight\": \"$window_bounds\""
left=${BASH_REMATCH[1]} top=${BASH_REMATCH[2]} designed_size=${BASH_REMATCH[3]}
size=$(xwininfo -id "$win" | awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print w "x" h }')
[[ $size == "$designed_size" ]] || fail "client area $size, expected $designed_size"
# Xwayland's coordinates are not the screen's, so the screen shows where the window is: Weston
# puts the frame at the designed place, and the frame window's offset of the client area is
# Weston's 32-pixel shadow plus the frame's border and title bar.
read -r dx dy < <(xwininfo -id "$win" | awk '/Relative upper-left X/ { x = $NF }
    /Relative upper-left Y/ { y = $NF } END { print x - 32, y - 32 }')
client_in_place() {
    timeout 10 import -window "$win" "$work/client.png" 2>/dev/null && screenshot now || return 1
    convert "$work/now.png" -crop "$designed_size+$((left + dx))+$((top + dy))" +repage \
        "$work/placed.png"
    [[ $(compare -metric AE "$work/placed.png" "$work/client.png" null: 2>&1) == 0 ]]
}
wait_for 10 client_in_place \
    || fail "the window's pixels are not at $((left + dx)),$((top + dy)) on the screen"
! exited || fail "the X11 window's program ended"
[[ ! -s $work/x11.err && ! -s $work/x11.out ]] || fail "output on the X11 platform"
stop "$app_pid"
wait_for 10 desktop_empty || fail "the X11 window stayed on the screen"

# Natively where the user asks for it, or where there is no X server: a window on the screen
# that Xwayland does not know, and nothing on stderr.
native() {
    local log=$1
    shift
    start "$log" "$@"
    wait_for 20 shows_window || fail "$log: no window on the screen"
    ! exited || fail "$log: the program ended"
    [[ -z $(x_window) ]] || fail "$log: the window is on Xwayland"
    [[ ! -s $work/$log.err && ! -s $work/$log.out ]] || fail "$log: output"
}
for how in environment command-line no-x-server; do
    case $how in
    environment) native "$how" QT_QPA_PLATFORM=wayland ;;
    command-line) native "$how" -- -platform wayland ;;
    no-x-server) native "$how" -u DISPLAY ;;
    esac
    stop "$app_pid"
    wait_for 10 desktop_empty || fail "$how: the window stayed on the screen"
done

# When the compositor goes away during a run, the native one says so in one German line and
# ends with status 1; so does one on X11, which loses Xwayland with it. Weston's headless desktop
# has no keyboard, so the run starts over AT-SPI: angle 45 and speed 100 take 8 s.
declare -A lost_pid
start lost-x11
find_window '^Tavendor$' >/dev/null || fail "no window titled Tavendor on Xwayland"
lost_pid[x11]=$app_pid
# The native window comes last, so that it is on top wherever Weston puts it.
wait_for 10 settled x11 || fail "no screenshot of the X11 window"
start_accessibility 2>/dev/null || fail "no accessibility bus"
start lost-native QT_QPA_PLATFORM=wayland
lost_pid[native]=$app_pid
wait_for 20 shows_window x11 || fail "lost-native: no window on the screen"
# By process: once a screen reader is about, the X11 one joins the bus as well.
press_start() {
    TAVENDOR_PID=$app_pid /usr/bin/python3 - 2>"$work/atspi.log" <<'PYTHON'
import os
import sys
import pyatspi

def find(accessible, role):
    if accessible.getRole() == role:
        yield accessible
    for child in accessible:
        yield from find(child, role)

for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.get_process_id() == int(os.environ["TAVENDOR_PID"]):
        angle, speed = find(app, pyatspi.ROLE_SCROLL_BAR)
        angle.queryValue().currentValue = 45
        speed.queryValue().currentValue = 100
        next(find(app, pyatspi.ROLE_PUSH_BUTTON)).queryAction().doAction(0)
        sys.exit(0)
sys.exit("the native tavendor is not on the accessibility bus")
PYTHON
}
wait_for 20 press_start || fail "no run started over AT-SPI: $(cat "$work/atspi.log")"
drawing() {
    screenshot before && desktop_area before && sleep 0.5 && screenshot now && desktop_area now \
        && ! same_desktop now before
}
wait_for 5 drawing || fail "the native window does not draw a run"
kill "$weston_pid"
expected="$name: Die Verbindung zur Anzeige ist abgebrochen; das Programm wird beendet."
for run in native x11; do
    app_pid=${lost_pid[$run]}
    wait_for 20 exited || fail "$run: still running 20 s after the compositor went away"
    wait "$app_pid" && status=0 || status=$?
    ((status == 1)) || fail "$run: exit status $status after the compositor went away, expected 1"
    [[ ! -s $work/lost-$run.out ]] || fail "$run: output on stdout"
    [[ $(cat "$work/lost-$run.err") == "$expected" ]] \
        || fail "$run: stderr is not the one expected line"
done
echo "Wayland desktop test passed"
