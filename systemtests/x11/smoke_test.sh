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
# shellcheck source-path=SCRIPTDIR source=../harness/x_session.sh
source "$(dirname "$0")/../harness/x_session.sh"

# Without a display the program says so in one line and fails.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$app" >"$work/out" 2>"$work/err"
status=$?
set -e
((status == 1)) || fail "without a display: exit status $status, expected 1"
[[ ! -s $work/out ]] || fail "without a display: output on stdout"
(($(wc -l <"$work/err") == 1)) || fail "without a display: stderr is not one line: $(cat "$work/err")"

# shellcheck disable=SC2119
start_x_session || fail "no X session"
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
wait_for 20 error_box || fail "no error box for speed 0"
title=$(xprop -id "$(error_box | head -n1)" _NET_WM_NAME)
[[ $title == *'= "tavendor"' ]] || fail "error box title: $title"
close_error_box

# What tavendor-table draws for a throw is what the screen must come to show in the plot's
# area, pixel for pixel.
expect_plot() {
    "$table" --png "$work/table.png" "$@" || fail "tavendor-table --png $* failed"
    plot_area "$work/table.png" "$work/table.pbm"
}
differing() {
    timeout 10 import -window "$win" "$work/shot.png" 2>/dev/null || return 1
    plot_area "$work/shot.png" "$work/screen.pbm"
    compare -metric AE "$work/screen.pbm" "$work/expected.pbm" null: 2>&1 || true
}
plot_shown() {
    # import asks for a mouse click when the window is gone.
    ! exited || fail "program ended before the plot was complete"
    [[ $(differing) == 0 ]]
}

# Angle 45, speed 50, then Enter presses Start wherever the focus is: 388 points, 16 ms or more
# apart.
xdotool windowactivate --sync "$win"
set_throw 45 50
xdotool key Return
expect_plot 45 50
cp "$work/table.pbm" "$work/expected.pbm"
wait_for 60 plot_shown || fail "the screen differs from tavendor-table --png in $(differing) pixels"

# Closing during a run keeps the window until the run ends; then the program exits with 0. The
# window manager's close request reaches the program after the Return that starts the run, at
# 100 m/s, which takes 8 s and leaves the window at the top after 3.
xdotool key End Return alt+F4
expect_plot 45 100
convert "$work/expected.pbm" "$work/table.pbm" -compose Multiply -composite "$work/both.pbm"
mv "$work/both.pbm" "$work/expected.pbm"
wait_for 60 plot_shown || fail "the run after the close differs in $(differing) pixels"
xwininfo -id "$win" | grep -q 'IsViewable' || fail "window gone during a run"
expect_clean_exit 30

# A display that goes away during a run (angle 45, speed 100: 8 s) ends the program with one
# line in German and status 1.
"$app" >"$work/out" 2>"$work/err" &
app_pid=$!
pids+=("$app_pid")
win=$(find_window '^Tavendor$') || fail "no window titled Tavendor for the lost display"
xdotool windowactivate --sync "$win"
set_throw 45 100
xdotool key Return
axes_drawn() {
    timeout 10 import -window "$win" "$work/shot.png" 2>/dev/null &&
        [[ $(convert "$work/shot.png" -colorspace Gray -format '%[fx:p{100,150}.r<0.25]' info:) == 1 ]]
}
wait_for 20 axes_drawn || fail "the run did not start"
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
