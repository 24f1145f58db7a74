#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Holds Enter down on tavendor for minutes, with the X server repeating it 50 times a second,
# while the throw runs at angle 45 and speed 100 (8 s each). Samples the resident memory every
# 5 s, then releases the key, closes the window and reports whether the program lived through
# it and how it ended. Takes the hold time plus however long the nested runs need to finish.
# Usage: held_enter_soak.sh path/to/tavendor [hold seconds, default 180]
set -euo pipefail

app=$(realpath "${1:?usage: held_enter_soak.sh path/to/tavendor [hold seconds]}")
hold=${2:-180}
# shellcheck source-path=SCRIPTDIR source=../harness/x_session.sh
source "$(dirname "$0")/../harness/x_session.sh"

# Repeat after 500 ms, then every 20 ms: 50 presses a second while the key is down.
start_x_session -ardelay 500 -arinterval 20
start_app "$app"

# Large enough for the whole plot, so that every step really paints.
xdotool windowsize --sync "$win" 720 480
xdotool windowactivate --sync "$win"
xdotool key Tab
xdotool key --delay 5 --repeat 45 Right
xdotool key Tab End
sleep 1

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$app_pid/status" 2>/dev/null; }
rss_first=$(rss)
rss_max=$rss_first
rss_last=$rss_first
# Samples quietly unless asked to print.
sample() {
    local now
    now=$(rss) && [[ -n $now ]] || return 1
    rss_last=$now
    ((rss_last > rss_max)) && rss_max=$rss_last
    [[ -z ${1:-} ]] || printf '%4d s  %-8s RSS %s kB\n' $((SECONDS - start)) "$1" "$rss_last"
}

start=$SECONDS
printf '%4d s  %-8s RSS %s kB\n' 0 start "$rss_first"
xdotool keydown Return
survived=yes
while ((SECONDS - start < hold)); do
    sleep 5
    sample held || { survived=no; break; }
done
xdotool keyup Return
released=$SECONDS

# Closing waits for the runs still going; the program exits when the last one ends.
if [[ $survived == yes ]]; then
    xdotool key alt+F4
    for ((i = 0; ; ++i)); do
        label=
        ((i % 12)) || label=closing # once a minute
        sample "$label" || break
        sleep 5
    done
fi
wait "$app_pid" && status=0 || status=$?

echo "survived:       $survived"
echo "exit status:    $status"
echo "runs ended:     $((SECONDS - released)) s after release"
echo "RSS first:      $rss_first kB"
echo "RSS max:        $rss_max kB"
echo "RSS last:       $rss_last kB"
[[ -s $work/app.log ]] && sed 's/^/tavendor: /' "$work/app.log"
[[ $survived == yes && $status == 0 ]]
