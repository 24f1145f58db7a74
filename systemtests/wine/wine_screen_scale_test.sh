#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows tavendor.exe under Wine at Windows' display scales 100 %, 150 % and 200 % (96, 144
# and 192 pixels per inch): the text grows with the scale, the controls move and grow with the
# text, and the window's own scroll bar appears where the controls no longer fit.
# Usage: wine_screen_scale_test.sh path/to/tavendor.exe
set -euo pipefail

app=$(realpath "${1:?usage: wine_screen_scale_test.sh path/to/tavendor.exe}")
# shellcheck source-path=SCRIPTDIR source=../harness/x_session.sh
source "$(dirname "$0")/../harness/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"

start_wine_desktop

# The pixels of a screenshot that differ from the window's background, as "x y" lines. The
# background as ImageMagick lists the pixels: its other formats write a grey one way in a grey
# picture and another in a coloured one (the focus mark is blue).
foreground() {
    convert "$1" -crop "$2" txt:- | awk -F'[,: ]+' -v background="$(
        convert "$1" -crop 1x1+2+2 txt:- | awk 'NR == 2 { print $2 }'
    )" 'NR > 1 && !index($0, background) { print $1, $2 }'
}

# At $dpi, in the window $win: the label's text height, appended to text_heights, and the
# scroll bar's left edge as the window lays them out.
declare -A scroll_bar_left=([96]=176 [144]=271 [192]=352)
text_heights=()
measure_layout() {
    # Label1 alone, left of the scroll bars: the height of its text. ScrollBar1's left edge, in
    # the middle of its height. Both once the window shows them.
    row=$((scroll_bar_left[$dpi] * 24 / 176 + dpi / 12))
    measured() {
        timeout 10 import -window "$win" "$work/$dpi.png" 2>/dev/null || return 1
        height=$(foreground "$work/$dpi.png" "$((scroll_bar_left[$dpi] - 20))x$((dpi / 2))+0+0" |
            awk 'NR == 1 || $2 < top { top = $2 } $2 > bottom { bottom = $2 }
                END { if (NR) print bottom - top + 1 }')
        left=$(foreground "$work/$dpi.png" "300x1+$((scroll_bar_left[$dpi] - 40))+$row" |
            awk 'NR == 1 { print $1 + '"$((scroll_bar_left[$dpi] - 40))"' }')
        [[ -n $height && -n $left ]]
    }
    wait_for 30 measured || fail "$dpi dpi: no label or scroll bar on the screen"
    text_heights+=("$height")
    ((left >= scroll_bar_left[$dpi] - 1 && left <= scroll_bar_left[$dpi] + 1)) ||
        fail "$dpi dpi: ScrollBar1 starts at x $left, expected ${scroll_bar_left[$dpi]}"

    # The window's own scroll bar, along its bottom edge, only where the controls do not fit.
    size=$(identify -format '%w %h' "$work/$dpi.png")
    bottom=$(foreground "$work/$dpi.png" "${size% *}x4+0+$((${size#* } - 6))" | wc -l)
    if ((dpi == 192)); then
        ((bottom > 0)) || fail "$dpi dpi: no scroll bar along the bottom of the window"
    else
        ((bottom == 0)) || fail "$dpi dpi: the bottom of the window is not empty"
    fi
}

for dpi in 96 144 192; do
    wine_dpi "$dpi" || fail "could not set $dpi dpi"
    for frames in windows openbox; do
        wine_frames "$frames"
        wineserver --wait
        start_app wine "$app" || fail "$dpi dpi, $frames frames: no window titled Tavendor"

        # The window's rectangle, frame included, whoever draws the frame.
        wait_for 30 at_bounds ||
            fail "$dpi dpi, $frames frames: window at $(window_rect), expected $window_bounds outside"
        if [[ $frames == openbox ]]; then
            measure_layout
        fi
        xdotool windowactivate --sync "$win" key alt+F4
        wait_for 20 exited || fail "$dpi dpi: program still running after closing"
    done
done

# The text grows with the scale: about 1.5 and 2 times its height at 100 %, give or take what
# hinting rounds at each size (font heights 11, 17 and 22 pixels).
percent() { echo $((text_heights[$1] * 100 / text_heights[0])); }
(($(percent 1) >= 130 && $(percent 1) <= 170 && $(percent 2) >= 170 && $(percent 2) <= 230)) ||
    fail "text heights ${text_heights[*]} at 96, 144 and 192 dpi do not grow with the scale"

echo "Wine screen scale test passed: text heights ${text_heights[*]}"
