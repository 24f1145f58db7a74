// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_request.h"

#include "throw_path.h"

#include <QCommandLineParser>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <deque>
#include <system_error>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr std::string_view Usage = "Aufruf: tavendor-table WINKEL GESCHWINDIGKEIT "
                                   "(Winkel 0 bis 90 Grad, Geschwindigkeit 0 bis 100 m/s)\n";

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

} // namespace

// Qt's decoder judges each candidate sequence; a lead byte starts one of at most four bytes, and
// a byte that begins no valid sequence is shown by itself.
std::string Quoted(std::string_view argument, std::size_t maxShown)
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

} // namespace

// Options go to QCommandLineParser; every other argument goes in as a stand-in, a NUL (which no
// real argument contains) and its index, and comes back as the bytes given. That keeps the
// exact bytes of a bad number for its message, and a negative number such as "-1" reaches the
// range check instead of being taken for an option.
std::optional<TableRequest> ParseRequest(std::span<const std::string_view> args, std::string &error)
{
    QStringList arguments { u"tavendor-table"_s };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool option = !optionsEnded && arg.size() > 1 && arg[0] == '-'
            && !std::isdigit(static_cast<unsigned char>(arg[1]));
        if (option)
            arguments += QString::fromUtf8(arg);
        else
            arguments += QChar(0) + QString::number(i);
        optionsEnded |= arg == "--";
    }
    // Values given as --option=value were never stand-ins; the deque keeps their text in place.
    std::deque<std::string> joined;
    const auto Original = [&](const QString &argument) -> std::string_view {
        if (argument.startsWith(QChar(0)))
            return args[argument.mid(1).toUInt()];
        return joined.emplace_back(argument.toStdString());
    };

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(u"help"_s);
    const QCommandLineOption version(u"version"_s);
    const QCommandLineOption summary(u"summary"_s);
    const QCommandLineOption csv(u"csv"_s);
    const QCommandLineOption bom(u"bom"_s);
    const QCommandLineOption digits(u"digits"_s, {}, u"N"_s);
    const QCommandLineOption png(u"png"_s, {}, u"FILE"_s);
    const QCommandLineOption svg(u"svg"_s, {}, u"FILE"_s);
    parser.addOptions({ help, version, summary, csv, bom, digits, png, svg });
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            const QString name = parser.unknownOptionNames().constFirst();
            error = "Unbekannte Option "
                + Quoted((name.size() > 1 ? "--" : "-") + name.toStdString())
                + "; tavendor-table --help zeigt die Optionen.\n";
        } else if (const QString last = arguments.constLast();
                   last.startsWith(u'-') && !last.contains(u'=')) {
            // An option that takes a value came last, without one.
            error = "Der Option " + Quoted(last.toStdString()) + " fehlt ihr Wert.\n";
        } else {
            // The only other failure: a value given to an option that takes none.
            const auto withValue = std::find_if(arguments.cbegin(), arguments.cend(),
                [](const QString &a) { return a.startsWith(u'-') && a.contains(u'='); });
            const QString option = withValue == arguments.cend() ? QString() : *withValue;
            error = "Die Option " + Quoted(option.section(u'=', 0, 0).toStdString())
                + " nimmt keinen Wert.\n";
        }
        return std::nullopt;
    }

    TableRequest request;
    request.help = parser.isSet(help);
    request.version = parser.isSet(version);
    request.summary = parser.isSet(summary);
    request.csv = parser.isSet(csv);
    request.bom = parser.isSet(bom);
    if (request.help || request.version)
        return request;

    if (request.summary && request.csv) {
        error = "--summary und --csv schließen einander aus.\n";
        return std::nullopt;
    }
    if (parser.isSet(digits)) {
        if (!request.csv) {
            error = "--digits gilt nur zusammen mit --csv.\n";
            return std::nullopt;
        }
        const std::optional<int> n = ParseArgument(
            "Die Zahl der Nachkommastellen", Original(parser.value(digits)), MaxDigits, error);
        if (!n)
            return std::nullopt;
        request.digits = *n;
    }
    if (request.bom && !request.csv) {
        error = "--bom gilt nur zusammen mit --csv.\n";
        return std::nullopt;
    }

    for (const auto &[option, name] :
        { std::pair { &png, &request.png }, { &svg, &request.svg } }) {
        if (parser.isSet(*option)) {
            *name = Original(parser.value(*option));
            if (name->empty()) {
                error = "--" + option->names().constFirst().toStdString()
                    + " braucht einen Dateinamen.\n";
                return std::nullopt;
            }
        }
    }

    const QStringList numbers = parser.positionalArguments();
    if (numbers.size() != 2) {
        error = Usage;
        return std::nullopt;
    }
    const std::optional<int> degrees
        = ParseArgument("Winkel", Original(numbers[0]), MaxDegrees, error);
    const std::optional<int> speed = degrees
        ? ParseArgument("Geschwindigkeit", Original(numbers[1]), MaxSpeed, error)
        : std::nullopt;
    if (!degrees || !speed)
        return std::nullopt;
    request.degrees = *degrees;
    request.speed = *speed;
    return request;
}
