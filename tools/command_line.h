// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where tavendor-table meets its platform: the arguments and the standard streams. Each
// platform has its source, chosen in tools/CMakeLists.txt: command_line_posix.cpp and
// command_line_windows.cpp.
#pragma once

#include <string>
#include <vector>

class CommandLine
{
public:
    // Takes the arguments and readies standard output and error for the tool's bytes: UTF-8,
    // lines ending in LF alone. What this changes beyond the process is undone on destruction.
    explicit CommandLine(int argc, char *argv[]);
    ~CommandLine();
    CommandLine(const CommandLine &) = delete;
    CommandLine &operator=(const CommandLine &) = delete;

    // The arguments after the program's name, in UTF-8. Bytes rather than a QStringList: on
    // POSIX an argument is any bytes, given on as they are, so that a message can show those
    // that are not UTF-8 as escapes and a decoding cannot change them.
    const std::vector<std::string> &Arguments() const { return arguments; }

private:
    std::vector<std::string> arguments;
    // Windows: the console's output code page to restore, 0 where there is none; unused elsewhere.
    [[maybe_unused]] unsigned previousOutputCodePage = 0;
};
