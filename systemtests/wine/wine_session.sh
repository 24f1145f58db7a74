# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Wine for the Windows build's tests, sourced beside x_session.sh by the tests that drive the
# programs on a screen: a private Windows in a folder of the test's, made as the build's emulator
# makes its own, and what the tests ask of it.

# shellcheck source-path=SCRIPTDIR source=../../scripts/emulators/wine-prefix.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/emulators/wine-prefix.sh"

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
