#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs startup_bench in a private X server with a window manager.
# Usage: startup_bench.sh path/to/startup_bench [runs]
set -euo pipefail

bench=$(realpath "${1:?usage: startup_bench.sh path/to/startup_bench [runs]}")
# shellcheck source-path=SCRIPTDIR source=../harness/x_session.sh
source "$(dirname "$0")/../harness/x_session.sh"

# shellcheck disable=SC2119
start_x_session
"$bench" "${@:2}"
