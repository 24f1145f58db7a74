#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the real tavendor by keyboard in a private X server, as a user would, and checks
# what reaches the screen.
# Usage: smoke_test.sh path/to/tavendor path/to/tavendor-table
set -euo pipefail

usage="usage: smoke_test.sh path/to/tavendor path/to/tavendor-table"
app=$(realpath "${1:?$usage}")
table=$(realpath "${2:?$usage}")
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"

# Without a display the program says so in one line and fails.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$app" >"$work/out" 2>"$work/err"
status=$?
set -e
((status == 1)) || fail "without a display: exit status $status, expected 1"
[[ ! -s $work/out ]] || fail "without a display: output on stdout"
(($(wc -l <"$work/err") == 1)) || fail "without a display: stderr is not one line: $(cat "$work/err")"

# shellcheck disable=SC2119
start_x_session || fail "no X session: $(cat "$work/xvfb.log" "$work/openbox.log")"
start_app "$app" || fail "no window titled Tavendor"

# The program corrects its size once the window manager has framed it, so give it a moment.
[[ -n $window_bounds ]] || fail "TAVENDOR_WINDOW_BOUNDS is not set"
frame_placed() { [[ $(geometry "$(outer_frame "$win")") == "$window_bounds" ]]; }
wait_for 5 frame_placed 2>/dev/null \
    || fail "outer frame at $(geometry "$(outer_frame "$win")"), expected $window_bounds"

# The plot reaches x 600 and y 400, beyond the initial client area.
xdotool windowsize --sync "$win" 720 480
client_enlarged() { [[ $(geometry "$win") == *" 720x480" ]]; }
wait_for 5 client_enlarged || fail "client area not enlarged: $(geometry "$win")"
xdotool windowactivate --sync "$win"

# Start with both scroll bars at 0 divides by zero, which the program reports in a message box.
xdotool key Return
other_window() { xdotool search --onlyvisible --name '^tavendor$' | grep -vx "$win"; }
box=$(wait_for 10 other_window && other_window | head -n1) || fail "no error box for speed 0"
title=$(xprop -id "$box" _NET_WM_NAME)
[[ $title == *'= "tavendor"' ]] || fail "error box title: $title"
xdotool windowactivate --sync "$box" key Return
box_gone() { ! other_window >/dev/null; }
wait_for 10 box_gone || fail "error box did not close on Return"

# Angle 45, speed 50, then Enter presses Start wherever the focus is.
xdotool windowactivate --sync "$win"
xdotool key Tab
xdotool key --delay 5 --repeat 45 Right
xdotool key Tab
xdotool key --delay 5 --repeat 50 Right
xdotool key Return

# Checks the client area against the plot for angle 45 and speed 50: both axes, a point of the
# curve in every column until it lands, and background elsewhere.
plot_complete() {
    # import asks for a mouse click when the window is gone.
    ! exited || fail "program ended before the plot was complete"
    timeout 10 import -window "$win" "$work/shot.png" 2>/dev/null || return 1
    convert "$work/shot.png" -colorspace Gray -depth 8 txt:- | awk -F'[,:() ]+' '
        NR > 1 && $3 < 64 { black[$1 "," $2] = 1 }
        function expect(x, y, want, what) {
            if (((x "," y) in black) != want) {
                print "pixel " x "," y ": " what > "/dev/stderr"
                bad = 1
            }
        }
        END {
            expect(100, 300, 1, "vertical axis missing")
            expect(300, 400, 1, "ground line missing")
            expect(100, 90, 0, "vertical axis too long")
            expect(620, 400, 0, "ground line too long")
            expect(300, 110, 0, "black above the curve")
            expect(200, 300, 0, "black below the curve")
            expect(650, 300, 0, "black right of the plot")
            pi = atan2(0, -1)
            a = pi / 4
            q = 4.905 / (50 * cos(a)) ^ 2
            for (x = 1; ; ++x) {
                y = 200 - int(x * sin(a) / cos(a) - q * x * x)
                if (y > 400)
                    break
                # One pixel of slack for the rounding of the expected height.
                if (!((100 + x "," y) in black || (100 + x "," y - 1) in black \
                        || (100 + x "," y + 1) in black)) {
                    missing = missing " " 100 + x "," y
                    bad = 1
                }
            }
            if (missing != "")
                print "curve missing at" missing > "/dev/stderr"
            exit bad
        }' 2>"$work/plot.log"
}
# 388 points at 16 ms or more each.
sleep 6
wait_for 15 plot_complete || fail "plot on screen is wrong: $(head -c 2000 "$work/plot.log")"

# tavendor-table's picture of the same run is what the screen shows, pixel for pixel, right of
# the button and below the scroll bars, where only the plot draws.
"$table" --png "$work/table.png" 45 50 || fail "tavendor-table --png failed"
sleep 1 # the last segment, drawn after the points checked above
timeout 10 import -window "$win" "$work/shot.png" || fail "no screenshot"
plot_area() {
    convert "$1" -crop 605x410+95+70 +repage -colorspace Gray -threshold 25% "$2"
}
plot_area "$work/shot.png" "$work/screen.pbm"
plot_area "$work/table.png" "$work/table.pbm"
differing=$(compare -metric AE "$work/screen.pbm" "$work/table.pbm" null: 2>&1) || true
[[ $differing == 0 ]] || fail "tavendor-table --png differs from the screen in $differing pixels"

# Closing during a run keeps the window until the run ends; then the program exits with 0.
xdotool key Return
sleep 1
xdotool key alt+F4
sleep 1
! exited || fail "program ended during a run"
xwininfo -id "$win" | grep -q 'IsViewable' || fail "window gone during a run"
wait_for 20 exited || fail "program still running 20 s after the window was closed"
set +e
wait "$app_pid"
status=$?
set -e
((status == 0)) || fail "exit status $status after closing, expected 0"

# A display that goes away during a run (angle 45, speed 100: 8 s) ends the program with one
# line in German and status 1.
"$app" >"$work/out" 2>"$work/err" &
app_pid=$!
pids+=("$app_pid")
win=$(find_window '^Tavendor$') || fail "no window titled Tavendor for the lost display"
xdotool windowactivate --sync "$win"
xdotool key Tab
xdotool key --delay 5 --repeat 45 Right
xdotool key Tab End Return
sleep 1
! exited || fail "program ended before the display went away"
kill "$xvfb_pid"
wait_for 20 exited || fail "program still running 20 s after the display went away"
set +e
wait "$app_pid"
status=$?
set -e
cat "$work/err" >>"$work/app.log"
((status == 1)) || fail "display gone: exit status $status, expected 1"
[[ ! -s $work/out ]] || fail "display gone: output on stdout"
expected="$(basename "$app"): Die Verbindung zur Anzeige ist abgebrochen; das Programm wird beendet."
[[ $(cat "$work/err") == "$expected" ]] || fail "display gone: stderr is not the one expected line"
echo "smoke test passed"
