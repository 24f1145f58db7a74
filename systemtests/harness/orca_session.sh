# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2154
# The screen reader Orca in German, for the tests that listen to it: it speaks through a
# speech-dispatcher of the test's own, whose one output module writes each utterance to a file
# ($spoken) instead of a sound card; its debug log keeps every utterance besides. Sourced after
# x_session.sh; start_orca in the X session, on the accessibility bus (exit status 77: Orca runs
# already for this user, or no German locale can be built here).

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

start_orca() {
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
}
