// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// tavendor-table, the whole command line: the run the Start button draws for one angle and a
// constant speed, as a table, key figures, CSV or pictures, for teachers and scripts.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

// Exit statuses of RunTableTool.
inline constexpr int TableComplete = 0; // the run ended on the ground or after the last step
inline constexpr int TableRunFailed
    = 1; // the arithmetic failed, or the output could not be written
inline constexpr int TableBadArguments = 2; // nothing was computed

// Runs tavendor-table for args (the program name left out; UTF-8, where messages show any other
// bytes as escapes). Without options it prints the run for the angle in degrees and the speed
// in m/s to out: a header line, then per point the step, the height in metres and the window
// point. --help and --version print to out instead.
// An arithmetic error ends the table early and goes to err; bad arguments leave out untouched.
// Returns one of the exit statuses above.
int RunTableTool(std::span<const std::string_view> args, std::ostream &out, std::ostream &err);
