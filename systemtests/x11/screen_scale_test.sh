#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real tavendor at several screen resolutions (Xft.dpi), as a user and a screen reader meet
# it: the window keeps its place and size, the controls grow with the text, the plot keeps one
# pixel per metre with one-pixel lines, and AT-SPI names every control. Prints what it measured.
# Usage: screen_scale_test.sh path/to/tavendor
set -euo pipefail

app=$(realpath "${1:?usage: screen_scale_test.sh path/to/tavendor}")
here=$(dirname "$(realpath "$0")")
# shellcheck source-path=SCRIPTDIR source=../harness/x_session.sh
source "$here/../harness/x_session.sh"
on_private_bus "$@"

fail_logs() { echo "The screen was at $dpi dpi."; }

dpi=96
start_x_session || fail "no X session"
start_accessibility || fail "no accessibility bus"

read_tree() { "$here/screen_reader_view.py" tree >"$work/tree" 2>"$work/tree.err"; }
in_tree() { grep -qF -- "$1" "$work/tree"; }
# The place and size of a control in the tree, as "x,y wxh" in the client area.
extents_in_client() {
    local client x y
    client=$(geometry "$win")
    IFS=', x' read -r x y _ <<<"$client"
    awk -v line="$1" -v x0="$x" -v y0="$y" 'index($0, line) {
        split($(NF - 1), p, ","); print p[1] - x0 "," p[2] - y0 " " $NF; exit }' "$work/tree"
}
# 1 where the pixel of the screenshot is dark, 0 where it is not.
dark() {
    local expression=""
    for point in "$@"; do
        expression+="%[fx:p{$point}.r<0.25]"
    done
    convert "$work/shot.png" -colorspace Gray -format "$expression" info:
}

# ScrollBar1 in the client area: its designed edges times (height of "0") / 13.
declare -A angle_bar=([96]="176,24 161x16" [120]="230,31 211x21" [144]="271,37 247x25"
    [192]="352,48 322x32")
# Whether the window shows a scroll bar of its own at its designed size: only where the scaled
# controls no longer fit its 544 pixels.
declare -A window_scrolls=([96]=no [120]=no [144]=no [192]=yes)
[[ -n $window_bounds ]] || fail "TAVENDOR_WINDOW_BOUNDS is not set"
for dpi in 96 120 144 192; do
    echo "Xft.dpi: $dpi" | xrdb -merge
    start_app "$app" || fail "no window titled Tavendor"
    frame_placed() { [[ $(geometry "$(outer_frame "$win")") == "$window_bounds" ]]; }
    wait_for 5 frame_placed 2>/dev/null \
        || fail "outer frame at $(geometry "$(outer_frame "$win")"), expected $window_bounds"
    outer=$(geometry "$(outer_frame "$win")")
    xdotool windowactivate --sync "$win"

    wait_for 10 read_tree || fail "no tree over AT-SPI: $(cat "$work/tree.err")"
    for object in "frame 'Tavendor'" "chart 'Flugbahn'" "push button 'Start'" "scroll bar 'Abwurfwinkel'" \
        "scroll bar 'Abwurfgeschwindigkeit'" "label 'Abwurfwinkel'" "label 'Abwurfgeschindigkeit'"; do
        in_tree "$object " || fail "no $object in the tree: $(cat "$work/tree")"
    done
    bar=$(extents_in_client "scroll bar 'Abwurfwinkel'")
    [[ $bar == "${angle_bar[$dpi]}" ]] || fail "ScrollBar1 at $bar, expected ${angle_bar[$dpi]}"
    label=$(extents_in_client "label 'Abwurfwinkel'")
    scrolls=$(in_tree "scroll bar '' " && echo yes || echo no)
    [[ $scrolls == "${window_scrolls[$dpi]}" ]] || fail "window scroll bar shown: $scrolls"

    # The screen reader hears which scroll bar has the focus, its value, and what its label says.
    "$here/screen_reader_view.py" focus >"$work/focus" 2>&1 || fail "$(cat "$work/focus")"
    [[ $(cat "$work/focus") == "scroll bar 'Abwurfwinkel' = 0"$'\n'"labelled by label 'Abwurfwinkel'" ]] \
        || fail "focus event: $(cat "$work/focus")"
    # Speed 1, and the label says so.
    xdotool key Tab Right
    speed_read() { read_tree && in_tree "label 'Abgeschwindigkeit = 1  m/s' "; }
    wait_for 5 speed_read || fail "label not read after the change: $(cat "$work/tree")"

    # The 0 degrees, 1 m/s run, with the whole plot in view.
    xdotool windowsize --sync "$win" 720 480
    client_enlarged() { [[ $(geometry "$win") == *" 720x480" ]]; }
    wait_for 5 client_enlarged || fail "client area not enlarged: $(geometry "$win")"
    xdotool key Return
    # The vertical axis and the ground line are one pixel wide; so is the steep run, whose last
    # segment goes down to (107, 440) and passes (106, 430).
    thin_lines() {
        timeout 10 import -window "$win" "$work/shot.png" 2>/dev/null &&
            [[ $(dark 100,300 99,300 101,300 300,400 300,399 300,401 104,278 105,278 103,278 \
                106,430) == 1001001001 ]]
    }
    wait_for 20 thin_lines || fail "lines not one pixel wide: $(dark 100,300 99,300 101,300 \
300,400 300,399 300,401 104,278 105,278 103,278 106,430)"
    # Below the controls the plot is the same at every resolution.
    convert "$work/shot.png" -crop 620x238+0+212 +repage "$work/plot$dpi.png"
    differing=$(compare -metric AE "$work/plot96.png" "$work/plot$dpi.png" null: 2>&1 || true)
    [[ $differing == 0 ]] || fail "plot differs from the one at 96 dpi in $differing pixels"

    printf '%3d dpi: outer frame %s, Label1 %s, ScrollBar1 %s, window scroll bar %s\n' \
        "$dpi" "$outer" "$label" "$bar" "$scrolls"
    xdotool key alt+F4
    expect_clean_exit 10
done
echo "screen scale test passed"
