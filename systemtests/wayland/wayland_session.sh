# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034
# A private Wayland desktop: Weston, headless, with its desktop shell and Xwayland; sourced by
# the scripts that drive the real program there. Weston's headless back end has neither
# keyboard nor mouse, so the scripts read its screen and reach the controls over AT-SPI.
# Sets what session.sh sets, and $WAYLAND_DISPLAY, $DISPLAY (Xwayland's) and $weston_pid.

# shellcheck source-path=SCRIPTDIR source=../harness/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness/session.sh"

# Starts Weston with any extra arguments and waits until its desktop is drawn. Xwayland starts
# with the first X client. --debug lets weston-screenshooter read the screen.
start_wayland_session() {
    # Xwayland binds its socket there, and unlike Xvfb, Weston does not make the folder.
    [[ -d /tmp/.X11-unix ]] || mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || [[ -d /tmp/.X11-unix ]] \
        || { echo "no /tmp/.X11-unix for Xwayland" >&2; exit 77; }
    export XDG_RUNTIME_DIR=$work/run
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export WAYLAND_DISPLAY=tavendor-test XDG_SESSION_TYPE=wayland
    unset QT_QPA_PLATFORM
    weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --no-config \
        --socket="$WAYLAND_DISPLAY" --xwayland --idle-time=0 --debug "$@" \
        >"$work/weston.log" 2>&1 &
    weston_pid=$!
    pids+=("$weston_pid")
    wait_for 20 xwayland_display >/dev/null || { echo "Weston did not start" >&2; return 1; }
    DISPLAY=$(xwayland_display)
    export DISPLAY
    wait_for 20 settled empty || { echo "no screenshot of Weston's desktop" >&2; return 1; }
}
xwayland_display() {
    grep -o 'xserver listening on display :[0-9]*' "$work/weston.log" | grep -o ':.*'
}

# Has Qt speak AT-SPI, on an accessibility bus beside this desktop. Call it inside a private
# session bus and before the program starts, which then joins the bus at once.
start_accessibility() {
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR WAYLAND_DISPLAY &&
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null
}

# Xwayland's coordinates are not the screen's: where a window shows, only the screen tells.

# The compositor's whole screen, as "$work/$1.png".
screenshot() {
    rm -rf "$work/shot" && mkdir "$work/shot"
    (cd "$work/shot" && weston-screenshooter) >/dev/null 2>&1 || return 1
    mv "$work"/shot/*.png "$work/$1.png"
}
# The desktop below the panel, whose clock moves, as "$work/$1-desktop.png".
desktop_area() { convert "$work/$1.png" -crop 1024x720+0+48 +repage "$work/$1-desktop.png"; }
same_desktop() {
    [[ $(compare -metric AE "$work/$1-desktop.png" "$work/$2-desktop.png" null: 2>&1) == 0 ]]
}
# Whether the screen differs from the empty desktop, or from the one named $1.
shows_window() { screenshot now && desktop_area now && ! same_desktop now "${1:-empty}"; }
desktop_empty() { screenshot now && desktop_area now && same_desktop now empty; }
# Keeps the desktop as "$work/$1-desktop.png" once it is no longer a single colour and stays as
# it is: the shell fades its background in, and windows take a moment.
settled() {
    screenshot now && desktop_area now || return 1
    [[ $(convert "$work/now-desktop.png" -format '%[fx:minima == maxima]' info:) == 0 ]] \
        || return 1
    [[ -f $work/$1-desktop.png ]] && same_desktop now "$1" && return 0
    mv "$work/now-desktop.png" "$work/$1-desktop.png"
    return 1
}
