# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034
# A private X server with a window manager, and tavendor in it; sourced by the scripts that
# drive the real program. Without a window manager Qt ignores the keyboard.
# Sets what session.sh sets, and $DISPLAY and $xvfb_pid.

# shellcheck source-path=SCRIPTDIR source=session.sh
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# Starts Xvfb on a free display, with any extra arguments, and openbox in it; where it cannot,
# says what both printed.
start_x_session() {
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR=$work/run
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # Two servers starting at the same moment can pick the same display, and then the later
    # one gives up; on a busy machine openbox has also found no server where Xvfb had just
    # said it was. Start the pair again until openbox runs in our server.
    local attempt
    for attempt in 1 2 3; do
        start_x_server "$@" && start_window_manager && return 0
        echo "X session, attempt $attempt: Xvfb said: $(cat "$work/xvfb.log")" >&2
        echo "openbox said: $(cat "$work/openbox.log" 2>/dev/null)" >&2
        stop_x_session
    done
    return 1
}

stop_x_session() {
    local pid
    for pid in "$xvfb_pid" ${openbox_pid:+"$openbox_pid"}; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    unset openbox_pid
}

start_x_server() {
    # Without a reset when the last client leaves, the server keeps its state between one
    # program and the next, the resources xrdb sets among it.
    Xvfb -displayfd 3 "$@" -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    pids+=("$xvfb_pid")
    wait_for 20 display_known || return 1
    export DISPLAY
    wait_for 20 x_server_answers
}

start_window_manager() {
    # The stock configuration binds Alt+F4 to Close.
    openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    pids+=("$openbox_pid")
    wait_for 20 wm_settled && wm_ready
}

# Has Qt speak AT-SPI, on an accessibility bus beside this X server rather than in the home
# folder that every other session shares. Call it inside a private session bus and before the
# program starts, which then joins the bus at once.
start_accessibility() {
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR &&
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null
}

# Sets a throw by keyboard in a window whose focus is on Start: the angle's scroll bar from 0 to
# $1, the speed's from 0 to $2, the focus left on the speed's.
set_throw() {
    xdotool key Tab
    (($1 == 0)) || xdotool key --delay 5 --repeat "$1" Right
    xdotool key Tab
    (($2 == 0)) || xdotool key --delay 5 --repeat "$2" Right
}

# Closes the error box that the program has opened over its window $win, with Return as a user
# would, and waits until it is gone.
close_error_box() {
    local box
    box=$(wait_for 20 error_box && error_box | head -n1) || fail "no error box"
    xdotool windowactivate --sync "$box" key Return
    wait_for 20 no_error_box || fail "the error box did not close on Return"
}
# Error boxes carry the program's name, the main window its title.
error_box() { xdotool search --onlyvisible --name '^tavendor$' | grep -vx "$win"; }
no_error_box() { ! error_box >/dev/null; }

# Xvfb has written the number of the display it took (the file may not be there yet).
display_known() {
    local number
    [[ -s $work/display ]] && read -r number <"$work/display" && [[ -n $number ]] &&
        DISPLAY=:$number
}
x_server_answers() { kill -0 "$xvfb_pid" 2>/dev/null && xprop -root >/dev/null 2>&1; }
# openbox has taken the screen, or has given up.
wm_settled() { wm_ready || ! kill -0 "$openbox_pid" 2>/dev/null; }
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# The part of a picture of the client area, $1, where only the plot draws (CTest passes it on),
# in black and white as $2.
plot_area() {
    convert "$1" -crop "${TAVENDOR_PLOT_AREA:?}" +repage -colorspace Gray -threshold 25% "$2"
}

# The outer frame is the ancestor of the client window just below the root.
outer_frame() {
    local window=$1 tree parent
    while tree=$(xwininfo -tree -id "$window"); do
        parent=$(awk '/Parent window id:/ { print $4 }' <<<"$tree")
        [[ $parent != "$(awk '/Root window id:/ { print $4 }' <<<"$tree")" ]] || break
        window=$parent
    done
    echo "$window"
}
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x "," y " " w "x" h }'
}
