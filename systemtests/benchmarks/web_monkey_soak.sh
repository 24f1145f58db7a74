#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's monkey as a soak, outside the tests: an hour of a restless pupil in headless
# Chromium unless told, with the program's heap, the page's whole memory and the JavaScript heap
# at a probe every 500 events, and the monkey's counts at the end.
# Usage: web_monkey_soak.sh PAGE TABLE_COMMAND... (MINUTES, SEED, RATIOS and BOX_MOUSE_RATIOS
# from the environment: 60, 2, 1 and 1 unless set; the monkey's --ratios and --box-mouse-ratios)
set -euo pipefail
page=${1:?usage: web_monkey_soak.sh PAGE TABLE_COMMAND...}
shift
if [[ -z ${TAVENDOR_PLOT_AREA:-} ]]; then
    . "$(dirname "$0")/../harness/plot_area.sh"
fi
export TAVENDOR_PLOT_AREA
exec /usr/bin/python3 "$(dirname "$0")/../web/web_monkey.py" --minutes "${MINUTES:-60}" \
    --seed "${SEED:-2}" --ratios "${RATIOS:-1}" --box-mouse-ratios "${BOX_MOUSE_RATIOS:-1}" \
    --probe-every 500 "$page" "$@"
