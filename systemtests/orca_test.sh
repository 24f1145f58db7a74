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
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$here/x_session.sh"
on_private_bus "$@"

spoken=$work/spoken.txt
heard=0 # lines of $spoken that a check has passed

fail_logs() {
    echo "Orca said:"
    sed 's/^/  /' "$spoken"
    [[ -s $work/orca.log ]] && tail -n 20 "$work/orca.log" | sed 's/^/orca: /'
    return 0
}

# Orca does not always end on SIGTERM, and the session's cleanup waits for every process.
stop_orca() {
    [[ -n ${orca_pid:-} ]] || return 0
    kill "$orca_pid" 2>/dev/null || return 0
    wait_for 10 orca_ended || kill -KILL "$orca_pid" 2>/dev/null || true
}
orca_ended() { [[ $(ps -o stat= -p "$orca_pid") != [^Z]* ]]; }
trap 'stop_orca; cleanup' EXIT

# Waits until Orca has said the line $1, after whatever the checks before have heard, for at
# most $2 seconds (60 unless told); what it said up to that line counts as heard.
hear() {
    local line=$1 found
    said() { found=$(tail -n "+$((heard + 1))" "$spoken" | grep -nxF -m1 -- "$line"); }
    wait_for "${2:-60}" said || fail "Orca did not say \"$line\""
    heard=$((heard + ${found%%:*}))
}
# Waits until Orca has said nothing for two seconds.
quiet() {
    local size=-1
    until [[ $(stat -c %s "$spoken") == "$size" ]]; do
        size=$(stat -c %s "$spoken")
        sleep 2
    done
}
# Moves the focused scroll bar from 0 to $1 by Right, a key at a time once Orca has said the
# value before. Qt holds each key until the accessibility registry has let its listeners, Orca
# among them, see it, but for 100 ms at most; on a busy machine keys sent ahead of Orca's answers
# arrive late and together ("keyEventError NoReply" on the program's stderr), and Orca skips
# values.
right_to() {
    local value
    for ((value = 1; value <= $1; value++)); do
        xdotool key Right
        hear "$value"
    done
}
# Keys with the Orca modifier, Insert, held.
orca_key() { xdotool keydown Insert key "$1" keyup Insert; }

# shellcheck disable=SC2119
start_x_session || fail "no X session"
start_accessibility || fail "no accessibility bus"
# The program joins the bus because a screen reader runs, as on a user's desktop.
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON

# Orca speaks German in a German locale: one of the test's own, from Debian's sources.
mkdir "$work/locale"
localedef -i de_DE -f UTF-8 "$work/locale/de_DE.UTF-8" >"$work/localedef.log" 2>&1 \
    || { echo "SKIP: no German locale: $(cat "$work/localedef.log")"; exit 77; }
while read -r variable; do unset "$variable"; done < <(compgen -e | grep '^LC_')
export LOCPATH=$work/locale LANG=de_DE.UTF-8 LANGUAGE=de
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache GSETTINGS_BACKEND=memory
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$work/orca"

# The stock output modules play sound; without a sound server they stop answering, and Orca
# with them. This one writes the text to a file. Modules open an audio output all the same,
# here libao's null driver.
speechd=$XDG_CONFIG_HOME/speech-dispatcher
mkdir -p "$speechd/modules"
cat >"$speechd/speechd.conf" <<EOF
AddModule "text" "sd_generic" "text.conf"
DefaultModule text
DefaultLanguage "de"
AudioOutputMethod "libao"
EOF
cat >"$speechd/modules/text.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$spoken"
GenericLanguage "de" "de" "utf-8"
AddVoice "de" "MALE1" "text"
DefaultVoice "text"
EOF
echo default_driver=null >"$HOME/.libao"
: >"$spoken"
export SPEECHD_ADDRESS=unix_socket:$work/speechd.sock
speech-dispatcher --run-single --timeout 0 --config-dir "$speechd" \
    --socket-path "$work/speechd.sock" --log-dir "$work" >"$work/speechd.log" 2>&1 &
pids+=($!)
wait_for 30 test -S "$work/speechd.sock" || fail "no speech-dispatcher: $(cat "$work"/*.log)"

# Orca runs once per user, whatever the session; it would not start beside a user's own.
skip_beside_other_orca() {
    echo "SKIP: Orca runs already for this user, and only one can"
    exit 77
}
pgrep -u "$(id -u)" -x orca >/dev/null && skip_beside_other_orca
orca --disable braille --user-prefs "$work/orca" --debug-file "$work/orca.debug" \
    >"$work/orca.log" 2>&1 &
orca_pid=$!
pids+=("$orca_pid")
orca_up() { grep -qxF "Bildschirmleser an." "$spoken" || orca_ended; }
wait_for 90 orca_up || fail "Orca did not start"
if orca_ended; then
    grep -qF -- --replace "$work/orca.log" && skip_beside_other_orca
    fail "Orca ended at its start"
fi
hear "Bildschirmleser an."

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
