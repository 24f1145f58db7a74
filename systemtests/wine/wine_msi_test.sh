#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows Installer package as school IT rolls it out, silently, in a private Windows under
# Wine: an older version installed first, then this one over it (msiexec /i /qn), which leaves
# one version under installed programs, and the older one refused over it; the files and the
# Start menu entry; what was installed runs; msiexec /x /qn leaves nothing behind.
# Usage: wine_msi_test.sh BUILD_FOLDER (with tavendor-VERSION-win64.msi)
set -euo pipefail

build=$(realpath "${1:?usage: wine_msi_test.sh BUILD_FOLDER}")
here=$(dirname "$(realpath "$0")")
# shellcheck source-path=SCRIPTDIR source=../harness/x_session.sh
source "$here/../harness/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=wine_session.sh
source "$here/wine_session.sh"

packages=("$build"/tavendor-*-win64.msi)
[[ -f ${packages[0]} ]] || fail "no Windows Installer package in $build"
package=${packages[0]}
version=${package##*/tavendor-}
version=${version%-win64.msi}

# An older version of the same product, from the same description and programs, with a product
# code of its own. wixl finds the files by paths relative to where it runs.
older=$work/tavendor-0.9.0-win64.msi
(cd "$build/desktop/windows" && wixl --arch x64 --output "$older" --define Version=0.9.0 \
    --define ProductCode=2F7D0C1E-8A4B-4E55-9C3D-0B1A2E3F4C5D \
    --define Programs=msi --define Icon=tavendor.ico "$here/../../desktop/windows/tavendor.wxs") ||
    fail "wixl made no older package"

start_wine_desktop
drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/Tavendor"
# Windows puts a package's Start menu entry for all users (ALLUSERS=1) under ProgramData; Wine's
# Windows Installer puts it in the user's Start menu whatever ALLUSERS says.
links=("$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Tavendor.lnk"
    "$drive/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tavendor.lnk")
installed_files >"$work/before"

# The versions of Tavendor under installed programs, one line each.
installed() {
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
        tr -d '\r' | awk '/DisplayName.*REG_SZ +Tavendor$/ { named = 1 }
            /^HKEY/ { named = 0 } named && /DisplayVersion/ { print $NF }' | sort
}
msiexec() {
    wine msiexec "$@" || fail "msiexec $* failed with status $?"
    wineserver --wait
}

msiexec /i "$(windows_path "$older")" /qn
[[ $(installed) == 0.9.0 ]] || fail "after the older package, installed: $(installed)"
msiexec /i "$(windows_path "$package")" /qn
[[ $(installed) == "$version" ]] || fail "after the upgrade, installed: $(installed)"
# No way back: the older package refuses to install over this one.
wine msiexec /i "$(windows_path "$older")" /qn && fail "the older package installed over $version"
wineserver --wait
[[ $(installed) == "$version" ]] || fail "after the older package again, installed: $(installed)"
for file in tavendor.exe tavendor-table.exe LICENSE.txt LICENSE-DejaVu.txt; do
    [[ -f $folder/$file ]] || fail "not installed: $file"
done
[[ -f ${links[0]} || -f ${links[1]} ]] || fail "no Start menu entry"

# What was installed runs: the tool answers with the table's pinned row, the program opens its
# window and closes with 0.
[[ $(wine "$folder/tavendor-table.exe" --version) == "tavendor-table $version" ]] ||
    fail "the installed tavendor-table.exe did not answer"
wine "$folder/tavendor-table.exe" 45 3 | tr -d '\r' | grep -qx $'10\t-99\t110\t299' ||
    fail "the installed tavendor-table.exe 45 3 differs"
start_app wine "$folder/tavendor.exe" || fail "the installed tavendor.exe showed no window"
xdotool windowactivate --sync "$win" key alt+F4
expect_clean_exit 20

msiexec /x "$(windows_path "$package")" /qn
[[ -z $(installed) ]] || fail "still under installed programs: $(installed)"
# The user's Start menu is left out of the comparison below.
[[ -e ${links[0]} || -e ${links[1]} ]] && fail "the Start menu entry is left behind"
installed_files >"$work/after"
diff "$work/before" "$work/after" >"$work/left" || fail "left behind: $(cat "$work/left")"
echo "Windows Installer package test passed"
