// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_printer.h"

#include "throw_path.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>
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

// Longest part of a bad argument quoted in a message, in characters; escapes count in full.
constexpr std::size_t MaxQuoted = 40;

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

// Whether a valid character would upset a terminal line: controls, invisible format characters
// such as the bidirectional overrides, and the Unicode line and paragraph separators.
bool Unprintable(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

void AppendHex(std::string &text, std::string_view prefix, unsigned value, int width)
{
    text += prefix;
    char digits[8];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, 16);
    text.append(static_cast<std::size_t>(std::max(0, width - int(end - digits))), '0');
    text.append(digits, ec == std::errc {} ? end : digits);
}

// An argument as one printable line in quotes: backslash escapes for controls, for other
// unprintable characters and for bytes that are not UTF-8, cut off with "…" after MaxQuoted
// characters. Qt's decoder judges each candidate sequence; a lead byte starts one of at most
// four bytes, and a byte that begins no valid sequence is shown by itself.
std::string Quoted(std::string_view argument)
{
    std::string quoted = "„";
    std::size_t shown = 0;
    std::size_t at = 0;
    while (at < argument.size()) {
        std::string piece;
        std::size_t length = 1;
        for (; length <= 4 && at + length <= argument.size(); ++length) {
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString decoded = decoder(QByteArrayView(argument.data() + at, length));
            if (!decoder.hasError() && !decoded.isEmpty()) {
                const char32_t c = decoded.toUcs4().value(0);
                if (c == '\\')
                    piece = "\\\\";
                else if (c == '\n')
                    piece = "\\n";
                else if (c == '\r')
                    piece = "\\r";
                else if (c == '\t')
                    piece = "\\t";
                else if (Unprintable(c))
                    AppendHex(piece, c < 0x80 ? "\\x" : "\\u", c, c < 0x80 ? 2 : 4);
                else
                    piece.assign(argument.substr(at, length));
                break;
            }
        }
        if (piece.empty()) { // not UTF-8
            length = 1;
            AppendHex(piece, "\\x", static_cast<unsigned char>(argument[at]), 2);
        }
        // Escapes count as the characters they print; a character as one.
        const std::size_t width = piece.size() > length ? piece.size() : 1;
        if (shown + width > MaxQuoted) {
            quoted += "…";
            break;
        }
        quoted += piece;
        shown += width;
        at += length;
    }
    return quoted + "“";
}

// Parses a whole decimal number from 0 to max. std::from_chars ignores the locale and accepts
// neither blanks nor a plus sign; anything left over makes the argument invalid.
std::optional<int> ParseArgument(
    std::string_view name, std::string_view text, int max, std::string &error)
{
    const std::string quoted = std::string(name) + " " + Quoted(text);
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
