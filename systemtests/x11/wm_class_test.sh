#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Taskbars match a window to its menu entry by StartupWMClass: starts the real program in a
# private X server and compares its window's WM_CLASS with the desktop file.
# Usage: wm_class_test.sh path/to/tavendor path/to/ID.desktop
set -euo pipefail

app=$(realpath "${1:?usage: wm_class_test.sh path/to/tavendor path/to/ID.desktop}")
desktop=${2:?}
# shellcheck source-path=SCRIPTDIR source=../harness/x_session.sh
source "$(dirname "$0")/../harness/x_session.sh"

# shellcheck disable=SC2119
start_x_session || fail "no X session"
start_app "$app" || fail "no window titled Tavendor"

# WM_CLASS(STRING) = "instance", "class"
wm_class=$(xprop -id "$win" WM_CLASS)
expected=$(sed -n 's/^StartupWMClass=//p' "$desktop")
echo "$wm_class; StartupWMClass=$expected"
[[ $wm_class == "WM_CLASS(STRING) = \"$expected\", \"$expected\"" ]] \
    || fail "the window's class is not $expected"
