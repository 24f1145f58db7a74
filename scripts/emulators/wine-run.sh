#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program of the build under Wine, without a screen, as the emulator of the
# cross build's tests: its status, stdout and stderr are the program's.
# Usage: wine-run.sh PREFIX_FOLDER PROGRAM.exe [ARGUMENT...]
set -euo pipefail

# shellcheck source-path=SCRIPTDIR source=wine-prefix.sh
source "$(dirname "$0")/wine-prefix.sh"
wine_prefix "${1:?usage: wine-run.sh PREFIX_FOLDER PROGRAM.exe [ARGUMENT...]}" null
shift
unset DISPLAY WAYLAND_DISPLAY
# One Windows server for all the tests, kept 10 s past its last program, so that the next test
# does not connect while it shuts down; started apart from this test's output, which CTest would
# otherwise wait on until the server ends. When one runs already, this one just leaves.
wineserver --persistent=10 </dev/null >/dev/null 2>&1 || true
# Wine's console converts the programs' UTF-8 output with the locale's character set.
exec env LC_ALL=C.UTF-8 wine "$@"
