// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_request.h"

#include "throw_path.h"

#include <QChar>
#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

namespace {

std::string Usage()
{
    return "Aufruf: tavendor-table WINKEL GESCHWINDIGKEIT (Winkel 0 bis "
        + std::to_string(MaxDegrees) + " Grad, Geschwindigkeit 0 bis " + std::to_string(MaxSpeed)
        + " m/s)\n";
}

// Invisible characters outside the categories below: Unicode's Default_Ignorable_Code_Point
// beyond its format characters (combining grapheme joiner, Hangul fillers, Khmer inherent vowels,
// Mongolian free variation selectors, variation selectors, tag space), as ranges.
constexpr std::array<std::pair<char32_t, char32_t>, 9> Ignorable { {
    { 0x034F, 0x034F },
    { 0x115F, 0x1160 },
    { 0x17B4, 0x17B5 },
    { 0x180B, 0x180F },
    { 0x3164, 0x3164 },
    { 0xFE00, 0xFE0F },
    { 0xFFA0, 0xFFA0 },
    { 0xE0000, 0xE0FFF },
    { 0x2065, 0x2065 },
} };

// Whether a valid character would hide or upset a terminal line: controls; invisible format
// characters such as the byte-order mark and the bidirectional marks, overrides and isolates;
// the line and paragraph separators; spaces other than the plain one, which pass for it; and
// characters a terminal has no glyph for (private use, unassigned, noncharacters).
bool Unprintable(char32_t c)
{
    if (std::any_of(Ignorable.begin(), Ignorable.end(),
            [c](const auto &range) { return c >= range.first && c <= range.second; }))
        return true;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    case QChar::Separator_Space:
        return c != ' ';
    default:
        return QChar::isNonCharacter(c);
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

// As in C and Python: \xHH for ASCII, \uHHHH and \UHHHHHHHH beyond; a byte that is not UTF-8
// has \xHH too.
void AppendEscape(std::string &text, char32_t c)
{
    if (c < 0x80)
        AppendHex(text, "\\x", c, 2);
    else if (c < 0x10000)
        AppendHex(text, "\\u", c, 4);
    else
        AppendHex(text, "\\U", c, 8);
}

} // namespace

// Qt's decoder judges each candidate sequence; a lead byte starts one of at most four bytes, and
// a byte that begins no valid sequence is shown by itself. A byte-order mark is a character
// here like any other, never a mark to drop.
std::string Quoted(std::string_view argument, std::size_t maxShown)
{
    std::string quoted = "„";
    std::size_t shown = 0;
    std::size_t at = 0;
    while (at < argument.size()) {
        std::string piece;
        std::size_t length = 1;
        for (; length <= 4 && at + length <= argument.size(); ++length) {
            QStringDecoder decoder(QStringDecoder::Utf8,
                QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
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
                    AppendEscape(piece, c);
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
        if (shown + width > maxShown) {
            quoted += "…";
            break;
        }
        quoted += piece;
        shown += width;
        at += length;
    }
    return quoted + "“";
}

namespace {

bool ValidUtf8(std::string_view text)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // The decoder decodes when its result becomes a string.
    const QString decoded = decoder(QByteArrayView(text.data(), qsizetype(text.size())));
    return !decoder.hasError();
}

// Parses a whole decimal number from 0 to max: ASCII digits alone. A minus before them gives a
// number below the range, as "-0" does too: the numbers have no sign.
std::optional<int> ParseNumber(
    std::string_view name, std::string_view text, int max, std::string &error)
{
    const std::string quoted = std::string(name) + " " + Quoted(text);
    const bool negative = text.starts_with('-');
    const std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) {
            return c >= '0' && c <= '9';
        })) {
        error = quoted + " ist keine ganze Zahl.\n";
        return std::nullopt;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc::result_out_of_range) {
        error = quoted + " liegt außerhalb des darstellbaren Zahlenbereichs.\n";
        return std::nullopt;
    }
    if (negative || value > max) {
        error = quoted + " muss zwischen 0 und " + std::to_string(max) + " liegen.\n";
        return std::nullopt;
    }
    return value;
}

// The options, with one dash or two: those that only switch something on, and those that take a
// value.
constexpr std::array<std::pair<std::string_view, bool TableRequest::*>, 5> Switches { {
    { "help", &TableRequest::help },
    { "version", &TableRequest::version },
    { "summary", &TableRequest::summary },
    { "csv", &TableRequest::csv },
    { "bom", &TableRequest::bom },
} };
enum Valued { Digits, Png, Svg, ValuedCount };
constexpr std::array<std::string_view, ValuedCount> ValuedNames { "digits", "png", "svg" };

} // namespace

// Hand-rolled where QCommandLineParser would do: it reads decoded text, which loses the bytes
// of a file name that are not UTF-8, and takes every "-1" for an option. Here an argument is an
// option when it starts with one or two dashes and no digit follows the first; "--" ends the
// options, except as the value of one. The first fault from the left is reported, with the
// option as it was typed; a well-formed command line with --help or --version asks for that
// alone.
std::optional<TableRequest> ParseRequest(std::span<const std::string_view> args, std::string &error)
{
    TableRequest request;
    std::array<std::optional<std::string_view>, ValuedCount> values;
    std::vector<std::string_view> numbers;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-' || (arg[1] >= '0' && arg[1] <= '9')) {
            numbers.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        const bool hasValue = equals != std::string_view::npos;
        const std::string_view typed = arg.substr(0, equals);
        const std::string_view name = typed.substr(typed.starts_with("--") ? 2 : 1);
        const auto flag = std::find_if(Switches.begin(), Switches.end(),
            [name](const auto &option) { return option.first == name; });
        const auto valued = std::find(ValuedNames.begin(), ValuedNames.end(), name);
        if (flag == Switches.end() && valued == ValuedNames.end()) {
            error = "Unbekannte Option " + Quoted(typed)
                + "; tavendor-table --help zeigt die Optionen.\n";
            return std::nullopt;
        }
        if (flag != Switches.end()) {
            if (hasValue) {
                error = "Die Option " + Quoted(typed) + " nimmt keinen Wert.\n";
                return std::nullopt;
            }
            request.*flag->second = true;
        } else if (hasValue) {
            values[valued - ValuedNames.begin()] = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            values[valued - ValuedNames.begin()] = args[++i]; // whatever it is, "--" and "-x" too
        } else {
            error = "Der Option " + Quoted(typed) + " fehlt ihr Wert.\n";
            return std::nullopt;
        }
    }
    if (request.help || request.version)
        return request;

    if (request.summary && request.csv) {
        error = "--summary und --csv schließen einander aus.\n";
        return std::nullopt;
    }
    if (const std::optional<std::string_view> digits = values[Digits]) {
        if (!request.csv) {
            error = "--digits gilt nur zusammen mit --csv.\n";
            return std::nullopt;
        }
        const std::optional<int> n
            = ParseNumber("Die Zahl der Nachkommastellen", *digits, MaxDigits, error);
        if (!n)
            return std::nullopt;
        request.digits = *n;
    }
    if (request.bom && !request.csv) {
        error = "--bom gilt nur zusammen mit --csv.\n";
        return std::nullopt;
    }
    for (const auto &[given, option, name] : { std::tuple { values[Png], "--png", &request.png },
             { values[Svg], "--svg", &request.svg } }) {
        if (!given)
            continue;
        if (given->empty()) {
            error = std::string(option) + " braucht einen Dateinamen.\n";
            return std::nullopt;
        }
        // Pictures are saved under names Qt reads as UTF-8; any other bytes would name another
        // file than the one given.
        if (!ValidUtf8(*given)) {
            error = "Der Dateiname " + Quoted(*given, MaxQuotedFileName) + " für " + option
                + " ist kein gültiges UTF-8.\n";
            return std::nullopt;
        }
        name->assign(*given);
    }

    if (numbers.size() != 2) {
        error = Usage();
        return std::nullopt;
    }
    const std::optional<int> degrees = ParseNumber("Winkel", numbers[0], MaxDegrees, error);
    const std::optional<int> speed
        = degrees ? ParseNumber("Geschwindigkeit", numbers[1], MaxSpeed, error) : std::nullopt;
    if (!degrees || !speed)
        return std::nullopt;
    request.degrees = *degrees;
    request.speed = *speed;
    return request;
}
