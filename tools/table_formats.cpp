// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_formats.h"

#include "german_number.h"

#include <QByteArray>
#include <QLocale>

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::string_view Header = "x\tHöhe_m\tFenster_x\tFenster_y\n";
constexpr std::string_view CsvHeader = "x;Höhe_m;Fenster_x;Fenster_y\n";
// Excel on Windows reads a CSV without it in the ANSI code page, "Höhe" as "HÃ¶he".
constexpr std::string_view Utf8ByteOrderMark = "\xef\xbb\xbf";

void AppendPoint(std::string &table, const RunPoint &p)
{
    table += std::to_string(p.x);
    table += '\t';
    table += ShortestNumber(p.height);
    table += '\t';
    table += std::to_string(p.point.x);
    table += '\t';
    table += std::to_string(p.point.y);
    table += '\n';
}

// For spreadsheets in German settings: semicolons, decimal commas, rounded heights.
void AppendCsvPoint(std::string &table, const RunPoint &p, int digits)
{
    table += std::to_string(p.x);
    table += ';';
    table += GermanNumber(p.height, digits);
    table += ';';
    table += std::to_string(p.point.x);
    table += ';';
    table += std::to_string(p.point.y);
    table += '\n';
}

} // namespace

std::string ShortestNumber(double value)
{
    // Qt gives the shortest significant digits that read back as the value, in the form
    // "-d.ddde+XX"; Emscripten's C++ library has no std::to_chars for floating point.
    const QByteArray scientific = QByteArray::number(value, 'e', QLocale::FloatingPointShortest);
    const qsizetype e = scientific.indexOf('e');
    const bool negative = std::signbit(value);
    std::string digits = scientific.left(e).toStdString();
    std::erase_if(digits, [](char c) { return c == '-' || c == '.'; });
    const int exponent = std::atoi(scientific.constData() + e + 1);

    // The same digits with a decimal point: the digits before it are exponent + 1.
    const auto n = static_cast<int>(digits.size());
    const int before = exponent + 1;
    std::string fixed = negative ? "-" : "";
    if (before <= 0) {
        fixed += "0.";
        fixed.append(static_cast<std::size_t>(-before), '0');
        fixed += digits;
    } else if (before >= n) { // a whole number, written out to its last digit as printf does
        fixed += QByteArray::number(std::abs(value), 'f', 0).toStdString();
    } else {
        fixed.append(digits, 0, static_cast<std::size_t>(before));
        fixed += '.';
        fixed.append(digits, static_cast<std::size_t>(before));
    }

    // As printf's %e writes it: at least two digits of exponent.
    std::string exponential = negative ? "-" : "";
    exponential += digits.front();
    if (n > 1) {
        exponential += '.';
        exponential.append(digits, 1);
    }
    exponential += exponent < 0 ? "e-" : "e+";
    const std::string power = std::to_string(std::abs(exponent));
    if (power.size() < 2)
        exponential += '0';
    exponential += power;
    return exponential.size() < fixed.size() ? exponential : fixed;
}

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
