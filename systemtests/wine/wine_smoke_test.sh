#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the Windows tavendor.exe by keyboard under Wine, in a private X server and a private
# Windows, as a user would, and checks what reaches the screen.
# Usage: wine_smoke_test.sh path/to/tavendor.exe path/to/tavendor-table.exe
set -euo pipefail

usage="usage: wine_smoke_test.sh path/to/tavendor.exe path/to/tavendor-table.exe"
app=$(realpath "${1:?$usage}")
table=$(realpath "${2:?$usage}")
# shellcheck source-path=SCRIPTDIR source=../harness/x_session.sh
source "$(dirname "$0")/../harness/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"

start_wine_desktop

# The client area as the screen shows it, in grey.
shot() { timeout 10 import -window "$win" "$1" 2>/dev/null; }
# The number of pixels in which two pictures differ.
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
# What the program's show state is in the window manager's words.
wm_state() { xprop -id "$win" _NET_WM_STATE; }

start_app wine "$app" || fail "no window titled Tavendor"
# Where the description puts it, frame included (openbox draws the frame here).
wait_for 30 at_bounds || fail "window at $(window_rect), expected $window_bounds outside"
# The plot reaches x 600 and y 400, beyond the initial client area.
xdotool windowsize --sync "$win" 720 480
client_enlarged() { [[ $(geometry "$win") == *" 720x480" ]]; }
wait_for 10 client_enlarged || fail "client area not enlarged: $(geometry "$win")"
xdotool windowactivate --sync "$win"
# The labels left of the scroll bars, once the window shows them.
labels() { convert "$1" -crop 95x70+0+0 +repage "$2"; }
labels_shown() {
    shot "$work/labels-before.png" && labels "$work/labels-before.png" "$work/before.png" &&
        [[ $(convert "$work/before.png" -colorspace Gray -format '%[fx:minima.r<0.25]' info:) == 1 ]]
}
wait_for 30 labels_shown || fail "no labels on the screen"

# Start with both scroll bars at 0 divides by zero, which the program reports in a box with
# the program's name as its caption.
xdotool key Return
wait_for 20 error_box || fail "no error box for speed 0"
close_error_box

# Angle 45, speed 50 by keyboard, then Enter presses Start wherever the focus is.
xdotool windowactivate --sync "$win"
xdotool key Tab
xdotool key --delay 20 --repeat 45 Right
xdotool key Tab
xdotool key --delay 20 --repeat 50 Right
# The labels show the new values.
labels_followed() {
    shot "$work/labels-after.png" && labels "$work/labels-after.png" "$work/after.png" &&
        [[ $(differing "$work/before.png" "$work/after.png") != 0 ]]
}
wait_for 30 labels_followed || fail "the labels did not follow"
xdotool key Return

# 388 points at 16 ms or more each; then tavendor-table.exe's picture of the same run is what
# the screen shows, pixel for pixel, right of the button and below the scroll bars.
# Wine's own errors are kept, to tell on a failure whether the program or Wine failed.
WINEPREFIX=$WINEPREFIX WINEDEBUG=err+all wine "$table" --png "$(windows_path "$work/table.png")" \
    45 50 2>"$work/table.err" ||
    fail "tavendor-table.exe --png failed with status $?: $(tail -n 5 "$work/table.err")"
plot_matches() {
    shot "$work/shot.png" && plot_area "$work/shot.png" "$work/screen.pbm" &&
        [[ $(differing "$work/screen.pbm" "$work/table.pbm") == 0 ]]
}
plot_area "$work/table.png" "$work/table.pbm"
wait_for 60 plot_matches ||
    fail "the plot differs from tavendor-table.exe --png in $(differing "$work/screen.pbm" "$work/table.pbm") pixels"

# Closing ends the program with status 0.
xdotool windowactivate --sync "$win" key alt+F4
expect_clean_exit 20

# A shortcut, or `start /min` and `start /max`, asks for the window minimised or maximised;
# restored, it has the rectangle of its description, whoever draws the frame. Only openbox,
# given no place for a window that Wine maps minimised, places it itself: there the size is
# checked.
minimised() { wm_state | grep -q _NET_WM_STATE_HIDDEN; }
maximised() { wm_state | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }
for frames in windows openbox; do
    wine_frames "$frames"
    for request in min max; do
        wine start /wait /"$request" "$(windows_path "$app")" >"$work/app.log" 2>&1 &
        app_pid=$!
        pids+=("$app_pid")
        # A minimised window is not visible.
        win=$(find_window --any '^Tavendor$') ||
            fail "no window titled Tavendor for start /$request"
        if [[ $request == min ]]; then
            wait_for 10 minimised || fail "start /min: window state $(wm_state)"
        else
            wait_for 10 maximised || fail "start /max: window state $(wm_state)"
        fi
        restore_window
        expected=$window_bounds
        [[ $frames/$request == openbox/min ]] && expected="* ${window_bounds#* }"
        # shellcheck disable=SC2053 # a pattern where only the size is checked
        restored() { [[ $(window_rect) == $expected" "* ]]; }
        wait_for 30 restored ||
            fail "start /$request, $frames frames: restored at $(window_rect), expected $expected"
        # Closed as a user would, with Alt+F4 once more where the first came before the newly
        # shown window took keys (seen once in three quiet runs).
        close_window() {
            xdotool windowactivate --sync "$win" key alt+F4 >/dev/null 2>&1
            wait_for 10 exited
        }
        wait_for 60 close_window || fail "start /$request: program still running after closing"
    done
done
echo "Wine smoke test passed"
