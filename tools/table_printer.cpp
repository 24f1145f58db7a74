// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_printer.h"

#include "throw_path.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

constexpr std::string_view Header = "x\tHöhe_m\tFenster_x\tFenster_y\n";
constexpr std::string_view Usage = "Aufruf: tavendor-table WINKEL GESCHWINDIGKEIT "
                                   "(Winkel 0 bis 90 Grad, Geschwindigkeit 0 bis 100 m/s)\n";

constexpr int MaxDegrees = 90;
constexpr int MaxSpeed = 100;

// Writes text in one piece so that lines of out and err cannot interleave, and reports whether
// it arrived.
bool Emit(std::ostream &stream, std::string_view text)
{
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    stream.flush();
    return !stream.fail();
}

// Parses a whole decimal number from 0 to max. std::from_chars ignores the locale and accepts
// neither blanks nor a plus sign; anything left over makes the argument invalid.
std::optional<int> ParseArgument(
    std::string_view name, std::string_view text, int max, std::string &error)
{
    const std::string quoted = std::string(name) + " „" + std::string(text) + "“";
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        error = quoted + " liegt außerhalb des darstellbaren Zahlenbereichs.\n";
        return std::nullopt;
    }
    if (ec != std::errc {} || end != text.data() + text.size()) {
        error = quoted + " ist keine ganze Zahl.\n";
        return std::nullopt;
    }
    if (value < 0 || value > max) {
        error = quoted + " muss zwischen 0 und " + std::to_string(max) + " liegen.\n";
        return std::nullopt;
    }
    return value;
}

template <typename T> void AppendNumber(std::string &line, T value)
{
    char buffer[32]; // the shortest form of any double needs at most 24 characters
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    line.append(buffer, ec == std::errc {} ? end : buffer);
}

void AppendPoint(std::string &table, std::int32_t x, double height, const ThrowPoint &p)
{
    AppendNumber(table, x);
    table += '\t';
    AppendNumber(table, height);
    table += '\t';
    AppendNumber(table, p.x);
    table += '\t';
    AppendNumber(table, p.y);
    table += '\n';
}

} // namespace

int PrintTable(std::span<const std::string_view> args, std::ostream &out, std::ostream &err)
{
    if (args.size() != 2) {
        Emit(err, Usage);
        return TableBadArguments;
    }
    std::string error;
    const std::optional<int> degrees = ParseArgument("Winkel", args[0], MaxDegrees, error);
    const std::optional<int> speed
        = degrees ? ParseArgument("Geschwindigkeit", args[1], MaxSpeed, error) : std::nullopt;
    if (!degrees || !speed) {
        Emit(err, error);
        return TableBadArguments;
    }

    std::string table(Header);
    try {
        const double angle = LaunchAngle(*degrees);
        for (std::int32_t x = 1; x <= StepCount; ++x) {
            const double height = ThrowHeight(angle, *speed, x);
            const ThrowPoint p = PlotPoint(x, height);
            AppendPoint(table, x, height, p);
            if (p.endsRun)
                break;
        }
    } catch (const EZeroDivide &e) {
        error = e.what();
    } catch (const EInvalidOp &e) {
        error = e.what();
    }

    // The points computed before an error are still worth having; the error follows them.
    if (!Emit(out, table)) {
        Emit(err, "Die Tabelle konnte nicht geschrieben werden.\n");
        return TableRunFailed;
    }
    if (!error.empty()) {
        Emit(err, error + ".\n");
        return TableRunFailed;
    }
    return TableComplete;
}
