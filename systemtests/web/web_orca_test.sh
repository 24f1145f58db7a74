#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The page as a blind user meets it in Firefox or Chromium, keyboard only, with the screen
# reader Orca in German: the error box said once, with its role, title, message and OK; the
# run's sentence said once at its end. Opens the page in one file from disk. Prints what Orca
# said at each step.
# Usage: web_orca_test.sh firefox|chromium path/to/tavendor-offline.html   (exit status 77 as
# orca_session.sh says)
set -euo pipefail

browser=${1:?usage: web_orca_test.sh firefox|chromium PAGE}
page=$(realpath "${2:?usage: web_orca_test.sh firefox|chromium PAGE}")
here=$(dirname "$(realpath "$0")")
# shellcheck source-path=SCRIPTDIR source=../harness/x_session.sh
source "$here/../harness/x_session.sh"
on_private_bus "$@"
# shellcheck source-path=SCRIPTDIR source=../harness/orca_session.sh
source "$here/../harness/orca_session.sh"

# The browsers ask the desktop's document portal, which mounts a file system in the session's
# run folder: out of it before the folder goes.
leave_portal() { fusermount3 -u "$work/run/doc" 2>/dev/null || true; }
trap 'stop_orca; leave_portal; cleanup' EXIT

# shellcheck disable=SC2119
start_x_session || fail "no X session"
start_accessibility || fail "no accessibility bus"
start_orca

# What Orca said since the step before, printed.
step=0
said_since() {
    quiet
    tail -n "+$((step + 1))" "$spoken"
}
step_done() { step=$(wc -l <"$spoken"); }
once() {
    local count
    count=$(grep -cF -- "$2" <<<"$1" || true)
    [[ $count == 1 ]] || fail "Orca said \"$2\" $count times, not once"
}

case $browser in
firefox)
    mkdir "$work/profile"
    cat >"$work/profile/user.js" <<'PREFS'
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.policy.dataSubmissionPolicyBypassNotification", true);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.startup.page", 0);
user_pref("browser.startup.homepage", "about:blank");
user_pref("browser.startup.firstrunSkipsHomepage", true);
user_pref("startup.homepage_welcome_url", "about:blank");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("browser.newtabpage.enabled", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("widget.use-xdg-desktop-portal.file-picker", 0);
user_pref("widget.use-xdg-desktop-portal.mime-handler", 0);
PREFS
    firefox-esr --no-remote --profile "$work/profile" "file://$page" >"$work/browser.log" 2>&1 &
    ;;
chromium)
    chromium --no-sandbox --no-first-run --no-default-browser-check --password-store=basic \
        --user-data-dir="$work/profile" --force-renderer-accessibility --use-angle=swiftshader \
        --enable-unsafe-swiftshader --disable-features=Translate "file://$page" >"$work/browser.log" 2>&1 &
    ;;
*) fail "no browser $browser" ;;
esac
pids+=($!)
win=$(find_window 'Tavendor') || fail "no browser window with the page: $(tail -n 5 "$work/browser.log")"
xdotool windowactivate --sync "$win"
hear "Tavendor ist geladen." 120
# Orca reads a page that has loaded: to its end first. Then a click on the window's empty
# background puts the keyboard into the page, whatever of the browser's own had it; the focus
# stays on Start.
quiet
step_done
xdotool mousemove --window "$win" 500 450 click 1
quiet
step_done
said_new() { tail -n "+$((step + 1))" "$spoken" | grep -qF -- "$1"; }

# Start at speed 0: the box, said once; Tab stays in it; Enter closes it.
xdotool key Return
box_said() { tail -n "+$((step + 1))" "$spoken" | grep -qF "Gleitkommadivision durch Null."; }
wait_for 60 box_said || fail "Orca did not say the box's message"
box=$(said_since)
printf '%s: the box opens:\n%s\n' "$browser" "$box" | sed '2,$s/^/  /'
once "$box" "Gleitkommadivision durch Null."
once "$box" "OK"
once "$box" "tavendor"
step_done
xdotool key Tab
printf '%s: Tab in the box:\n%s\n' "$browser" "$(said_since)" | sed '2,$s/^/  /'
step_done
xdotool key Return
printf '%s: the box closes:\n%s\n' "$browser" "$(said_since)" | sed '2,$s/^/  /'
step_done

# A run at 0 degrees and 1 m/s from Start: its sentence once, at its end. Tab until Orca names
# the control: browse mode may take a Tab for itself.
tab_to() {
    for _ in 1 2 3 4 5; do
        step_done
        xdotool key "$1"
        wait_for 10 said_new "$2" && return 0
    done
    fail "$1 did not reach $2"
}
tab_to Tab "Abwurfgeschwindigkeit"
step_done
xdotool key Right
wait_for 10 said_new "1 Meter pro Sekunde" || fail "Right did not move the speed"
tab_to shift+Tab "Start Druckknopf"
quiet
step_done
xdotool key Return
wait_for 60 said_new "Wurf unter 0 Grad mit 1 m/s" || fail "Orca did not say the run's sentence"
run=$(said_since)
printf '%s: a run:\n%s\n' "$browser" "$run" | sed '2,$s/^/  /'
once "$run" "Wurf unter 0 Grad mit 1 m/s"
echo "Web Orca test passed in $browser"
