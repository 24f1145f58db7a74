# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# A private Windows in a folder, for the Windows programs of the cross build: sourced by
# wine-run.sh, the build's emulator, and by the system tests' wine_session.sh.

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

# The Windows path of a file here.
windows_path() { winepath --windows "$1" 2>/dev/null; }
