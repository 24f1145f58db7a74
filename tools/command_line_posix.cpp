// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_line.h"

// The arguments are the bytes the shell passed; the streams already carry bytes unchanged.
CommandLine::CommandLine(int argc, char *argv[])
    : arguments(argv + (argc > 0 ? 1 : 0), argv + argc)
{ }

CommandLine::~CommandLine() = default;
