#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs Tavendor with its Windows installer, silently, in a private Windows under Wine;
# checks the files, the Start menu entry and the entry under installed programs; runs what was
# installed; uninstalls silently and checks that nothing is left.
# Usage: wine_installer_test.sh BUILD_FOLDER (with tavendor-VERSION-win64-setup.exe from cpack)
set -euo pipefail

build=$(realpath "${1:?usage: wine_installer_test.sh BUILD_FOLDER}")
# shellcheck source-path=SCRIPTDIR source=../harness/x_session.sh
source "$(dirname "$0")/../harness/x_session.sh"
# shellcheck source-path=SCRIPTDIR source=wine_session.sh
source "$(dirname "$0")/wine_session.sh"

installers=("$build"/tavendor-*-win64-setup.exe)
[[ -f ${installers[0]} ]] || fail "no installer in $build: run cpack -G NSIS there first"
installer=${installers[0]}
version=${installer##*/tavendor-}
version=${version%-win64-setup.exe}

start_wine_desktop
drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/Tavendor"
link="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Tavendor.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavendor'
installed_files >"$work/before"

wine "$installer" /S || fail "the installer failed with status $?"
wineserver --wait
for file in tavendor.exe tavendor-table.exe LICENSE.txt LICENSE-DejaVu.txt uninstall.exe; do
    [[ -f $folder/$file ]] || fail "not installed: $file"
done
[[ -f $link ]] || fail "no Start menu entry"
wine reg query "$key" /v DisplayVersion 2>/dev/null | grep -q "REG_SZ *$version" ||
    fail "no $version under installed programs"

# What was installed runs: the tool answers, the program opens its window and closes with 0.
[[ $(wine "$folder/tavendor-table.exe" --version) == "tavendor-table $version" ]] ||
    fail "the installed tavendor-table.exe did not answer"
start_app wine "$folder/tavendor.exe" || fail "the installed tavendor.exe showed no window"
xdotool windowactivate --sync "$win" key alt+F4
expect_clean_exit 20

# The uninstaller runs from a copy of itself; Wine's server knows when that has ended.
wine "$folder/uninstall.exe" /S || fail "the uninstaller failed with status $?"
wineserver --wait
wine reg query "$key" >/dev/null 2>&1 && fail "still under installed programs"
installed_files >"$work/after"
diff "$work/before" "$work/after" >"$work/left" || fail "left behind: $(cat "$work/left")"
echo "Windows installer test passed"
