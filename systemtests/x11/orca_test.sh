#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real tavendor as a blind user meets it, keyboard only, with the screen reader Orca in
# German: the window with its title, the controls and their values, the error box, the result
# of a run spoken once as it ends, where-am-I on Start, the title bar and flat review. Orca
# speaks through a speech-dispatcher of the test's own, whose one output module writes each
# utterance to a file instead of a sound card; its debug log keeps every utterance besides.
# Prints what Orca said.
# Usage: orca_test.sh path/to/tavendor   (exit status 77: Orca runs already for this user, or
# no German locale can be built here)
set -euo pipefail

app=$(realpath "${1:?usage: orca_test.sh path/to/tavendor}")
here=$(dirname "$(realpath "$0")")
# shellcheck source-path=SCRIPTDIR source=../harness/x_session.sh
source "$here/../harness/x_session.sh"
on_private_bus "$@"

# shellcheck source-path=SCRIPTDIR source=../harness/orca_session.sh
source "$here/../harness/orca_session.sh"

# shellcheck disable=SC2119
start_x_session || fail "no X session"
start_accessibility || fail "no accessibility bus"
# The program joins the bus because a screen reader runs, as on a user's desktop.
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
start_orca

# The window, as a window with its title, and the focus on Start.
start_app "$app" || fail "no window titled Tavendor"
xdotool windowactivate --sync "$win"
hear "Tavendor Rahmen."
hear "Start Druckknopf."

# Round the controls, each scroll bar named by its label.
xdotool key Tab
hear "Abwurfwinkel Rollbalken 0."
xdotool key Tab
hear "Abwurfgeschindigkeit Rollbalken 0."
xdotool key Tab
hear "Start Druckknopf."

# Speed 0: the error box, read in full; closed, the focus is back on Start, which now tells
# what the run came to.
xdotool key Return
hear "Alarm tavendor."
hear "Gleitkommadivision durch Null."
hear "OK Druckknopf."
xdotool key Return
hear "Tavendor Rahmen."
hear "Start Druckknopf."
hear "Wurf unter 0 Grad mit 0 m/s: Der Körper fällt senkrecht herab und schlägt unter dem \
Abwurfpunkt auf; dieser Lauf zeichnet nur die Achsen."

# 45° and 50 m/s, each new value spoken, the labels with their units on the way back.
xdotool key Tab
hear "Abwurfwinkel Rollbalken 0."
right_to 45
xdotool key Tab
hear "Abwurfgeschindigkeit Rollbalken 0."
right_to 50
xdotool key shift+Tab
hear "Abwurfwinkel  = 45  Grad Rollbalken 45."
xdotool key shift+Tab
hear "Start Druckknopf."

# The run: nothing while it draws, then the result once, in one sentence.
result="Wurf unter 45 Grad mit 50 m/s: Der Körper erreicht 127,42 m weit seine größte Höhe, \
263,71 m über dem Boden, und schlägt 386,66 m weit auf."
quiet
before_run=$(wc -l <"$spoken")
xdotool key Return
hear "Benachrichtigung $result"
quiet
during_run=$(tail -n "+$((before_run + 1))" "$spoken" | head -n "$((heard - before_run - 1))")
! grep -qvx -e 'Enter ' -e '' <<<"$during_run" || fail "said during the run: $during_run"
[[ $(tail -n "+$((before_run + 1))" "$spoken" | grep -cF -- "$result") == 1 ]] \
    || fail "the result not said exactly once"

# Asked for: where-am-I on Start, and the window's title. Orca takes a key pressed again soon
# after for a double press.
xdotool key KP_Enter
hear "Start Druckknopf $result"
quiet
orca_key KP_Enter
hear "Tavendor"

# Flat review from the top, line by line: each label before its scroll bar, the plot last.
xdotool key KP_Subtract
hear "Die Übersicht betreten."
orca_key KP_Home
hear "Abwurfwinkel  = 45  Grad"
lines=("Rollbalken 50 Prozent." "Abgeschwindigkeit = 50  m/s" "Rollbalken 50 Prozent." "Start"
    "$result")
for line in "${lines[@]}"; do
    xdotool key KP_Page_Up
    hear "$line"
done
xdotool key KP_Subtract
hear "Die Übersicht wird verlassen."

# Started from a scroll bar, the run is heard all the same.
xdotool key Tab
hear "Abwurfwinkel  = 45  Grad Rollbalken 45."
xdotool key Return
hear "Benachrichtigung $result"

quiet
echo "Orca said:"
sed 's/^/  /' "$spoken"
echo "Orca test passed"
