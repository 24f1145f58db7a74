#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program of the web build under node, as CTest's emulator: Emscripten 3.1.6's output
# loads itself with node's own fetch unless it is switched off.
exec node --no-experimental-fetch "$@"
