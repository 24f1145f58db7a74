# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Wine for the Windows build's tests: a private Windows in a folder of the test's, and its
# paths. Sourced by wine_run.sh and, beside x_session.sh, by the tests that drive the programs
# on a screen.

# No debugging chatter, and none of the first-start downloads that Wine offers (.NET, Internet
# Explorer) or the menu entries it writes into the home folder.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"

# Uses the Windows in the folder $1, making it first if needed: set to Windows 10, which Qt 6
# wants, and with drawing in $2: "x11", or "null" for programs that need no screen, where Qt
# programs then draw offscreen (Wine keeps QT_ variables of Linux from Windows programs, so it
# is set in Windows' own environment), with the window's font as their only one: Qt's offscreen
# font list names it by its family, DejaVu Sans, and then falls back to it. Parallel tests wait
# for the one that makes it.
wine_prefix() {
    export WINEPREFIX=$1
    local graphics=${2:-x11}
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        [[ -e $WINEPREFIX/.ready ]] && exit 0
        rm -rf "$WINEPREFIX"
        {
            wineboot --init &&
                wine reg add 'HKCU\Software\Wine' /v Version /d win10 /f &&
                wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d "$graphics" /f &&
                if [[ $graphics == null ]]; then
                    mkdir -p "$WINEPREFIX/fonts" &&
                        cp /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf "$WINEPREFIX/fonts" &&
                        wine reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f &&
                        wine reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /f \
                            /d "$(windows_path "$WINEPREFIX/fonts")"
                fi &&
                wineserver --wait
        } >"$WINEPREFIX.log" 2>&1 && touch "$WINEPREFIX/.ready"
    ) 9>"$WINEPREFIX.lock" || {
        echo "Wine did not set up $WINEPREFIX:" >&2
        tail -n 20 "$WINEPREFIX.log" >&2
        return 1
    }
}

# For the tests that drive the programs on a screen (x_session.sh sourced too): the X session,
# and a private Windows in the test's folder, whose server goes with the test.
start_wine_desktop() {
    trap 'wineserver --kill 2>/dev/null; cleanup' EXIT
    # shellcheck disable=SC2119
    start_x_session || fail "no X session"
    wine_prefix "$work/wine" || fail "no Windows to run in"
}

# Every file and folder of the Windows on drive C:, but what Windows itself keeps changing: what
# an installer adds, and what its removal leaves behind.
installed_files() {
    (cd "$WINEPREFIX/drive_c" && find . |
        grep -v -e '^./windows' -e '^./users/[^/]*/\(Temp\|AppData\)' | sort)
}

# The Windows path of a file here.
windows_path() { winepath --windows "$1" 2>/dev/null; }

# Sets the logical resolution that Windows programs scale to, in pixels per inch.
wine_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}

# Who draws the frames of Windows programs: "windows", Windows' own code as on a Windows
# desktop, or "openbox", the window manager, as Wine does unless told otherwise.
wine_frames() {
    local decorated=Y
    [[ $1 == windows ]] && decorated=N
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d "$decorated" /f >/dev/null 2>&1
}

# Where Windows itself has the window titled Tavendor, frame included, as Windows programs see
# it: "left,top widthxheight client left,top widthxheight".
window_rect() { ask_window_rect; }
# Restores the window from minimised or maximised, as its taskbar button would.
restore_window() { ask_window_rect --restore >/dev/null; }
ask_window_rect() {
    wine "${TAVENDOR_WINDOW_RECT:?the path of window_rect.exe}" "$@" Tavendor 2>/dev/null |
        tr -d '\r'
}
# Whether the window's rectangle, frame included, is where its description puts it.
at_bounds() { [[ $(window_rect) == "$window_bounds "* ]]; }
