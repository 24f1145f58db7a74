// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_line.h"
#include "table_tool.h"

#include <iostream>
#include <string_view>
#include <vector>

// Hands the arguments to RunTableTool and returns its result as the exit status.
int main(int argc, char *argv[])
{
    const CommandLine commandLine(argc, argv);
    // The views own no text, so commandLine must stay alive while they are used.
    const std::vector<std::string_view> args(
        commandLine.Arguments().begin(), commandLine.Arguments().end());
    return RunTableTool(args, std::cout, std::cerr);
}
