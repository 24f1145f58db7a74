// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_formats.h"

#include "german_number.h"

#include <charconv>
#include <string_view>
#include <system_error>

namespace {

constexpr std::string_view Header = "x\tHöhe_m\tFenster_x\tFenster_y\n";
constexpr std::string_view CsvHeader = "x;Höhe_m;Fenster_x;Fenster_y\n";
// Excel on Windows reads a CSV without it in the ANSI code page, "Höhe" as "HÃ¶he".
constexpr std::string_view Utf8ByteOrderMark = "\xef\xbb\xbf";

template <typename T> void AppendNumber(std::string &line, T value)
{
    char buffer[32]; // the shortest form of any double needs at most 24 characters
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    line.append(buffer, ec == std::errc {} ? end : buffer);
}

void AppendPoint(std::string &table, const RunPoint &p)
{
    AppendNumber(table, p.x);
    table += '\t';
    AppendNumber(table, p.height);
    table += '\t';
    AppendNumber(table, p.point.x);
    table += '\t';
    AppendNumber(table, p.point.y);
    table += '\n';
}

// For spreadsheets in German settings: semicolons, decimal commas, rounded heights.
void AppendCsvPoint(std::string &table, const RunPoint &p, int digits)
{
    AppendNumber(table, p.x);
    table += ';';
    table += GermanNumber(p.height, digits);
    table += ';';
    AppendNumber(table, p.point.x);
    table += ';';
    AppendNumber(table, p.point.y);
    table += '\n';
}

} // namespace

std::string TableText(const ThrowRun &run)
{
    std::string table(Header);
    for (const RunPoint &p : run.points)
        AppendPoint(table, p);
    return table;
}

std::string CsvText(const ThrowRun &run, int digits, bool bom)
{
    std::string table = bom ? std::string(Utf8ByteOrderMark) : std::string();
    table += CsvHeader;
    for (const RunPoint &p : run.points)
        AppendCsvPoint(table, p, digits);
    return table;
}
