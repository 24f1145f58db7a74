// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The run as text: the plain table for scripts, and the CSV for spreadsheets in German settings.
#pragma once

#include "throw_run.h"

#include <string>

// The shortest text that reads back as the same double, as std::to_chars writes it in the C
// locale: fixed or scientific notation, whichever is shorter, fixed where both are as long.
std::string ShortestNumber(double value);

// A header line, then per point the step, the height in metres and the window point, separated
// by tabs, with full-precision heights and a decimal point.
std::string TableText(const ThrowRun &run);

// The same columns separated by semicolons, with decimal commas and the heights rounded to
// digits decimals; a UTF-8 byte-order mark first if bom.
std::string CsvText(const ThrowRun &run, int digits, bool bom);
