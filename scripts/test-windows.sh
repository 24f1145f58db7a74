#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows release and runs its tests under Wine: the unit and QtTest suites, the
# table tool, the program in a private X server, and the installer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build-windows.sh "$@"
# One at a time: side by side, a program that waited for the tests' Windows to be made ran for
# minutes, and a short run twice came back at once with nothing printed. One at a time it takes
# about two minutes more.
ctest --test-dir build-windows --output-on-failure
