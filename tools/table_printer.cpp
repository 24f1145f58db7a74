// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_printer.h"

#include "german_number.h"
#include "summary_printer.h"
#include "throw_path.h"
#include "throw_pictures.h"
#include "throw_run.h"

#include <QCommandLineParser>
#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <deque>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr std::string_view Header = "x\tHöhe_m\tFenster_x\tFenster_y\n";
constexpr std::string_view CsvHeader = "x;Höhe_m;Fenster_x;Fenster_y\n";
// Excel on Windows reads a CSV without it in the ANSI code page, "Höhe" as "HÃ¶he".
constexpr std::string_view Utf8ByteOrderMark = "\xef\xbb\xbf";
constexpr std::string_view Usage = "Aufruf: tavendor-table WINKEL GESCHWINDIGKEIT "
                                   "(Winkel 0 bis 90 Grad, Geschwindigkeit 0 bis 100 m/s)\n";
constexpr std::string_view Help = R"(Aufruf: tavendor-table [OPTIONEN] WINKEL GESCHWINDIGKEIT

Gibt den Wurf aus, den Tavendor nach einem Druck auf Start zeichnet: Abwurf unter WINKEL Grad
(0 bis 90) mit GESCHWINDIGKEIT m/s (0 bis 100, während des ganzen Laufs gleich), aus 200 m
über dem Boden, ohne Luftwiderstand.

Die Tabelle hat eine Kopfzeile und je Schritt eine Zeile mit vier Spalten, durch Tabulatoren
getrennt, mit Dezimalpunkt:
  x          Schritt, die Weite in Metern (1 bis 500)
  Höhe_m     Höhe über dem Abwurfpunkt in Metern, ungerundet
  Fenster_x  der Punkt im Fenster, ein Pixel je Meter
  Fenster_y
Sie endet mit dem ersten Punkt unter der Bodenlinie oder nach Schritt 500.

Optionen:
  --summary      statt der Tabelle die Kennwerte: die Lehrbuchwerte des Wurfs (Scheitelpunkt,
                 Aufschlag, Flugzeit, Aufschlaggeschwindigkeit und -winkel) auf zwei
                 Nachkommastellen gerundet, und was der Lauf im Fenster ergibt
  --csv          statt der Tabelle dieselben Spalten für Tabellenkalkulationen: durch
                 Semikolons getrennt, mit Dezimalkomma, die Höhen auf 3 Nachkommastellen
                 gerundet; UTF-8 ohne Byte-Order-Mark
  --digits N     mit --csv: die Höhen auf N Nachkommastellen runden (0 bis 15)
  --bom          mit --csv: zuerst eine UTF-8-Byte-Order-Mark ausgeben, damit Excel unter
                 Windows die Datei als UTF-8 liest und „Höhe“ richtig zeigt
  --png DATEI    die Bahn als PNG-Bild in DATEI schreiben, Pixel für Pixel wie im Fenster:
                 Achsen und Bahn schwarz auf weiß, ein Pixel je Meter, 700 × 500 Pixel ab
                 der linken oberen Ecke des Fensterinneren
  --svg DATEI    die Bahn als SVG-Vektorgrafik zum Drucken in DATEI schreiben: Achsen in
                 Metern, beschriftet und alle 50 m markiert, Winkel und Geschwindigkeit in
                 der Überschrift
  --help         diese Hilfe
  --version      die Versionsnummer

Mit --png oder --svg allein gibt das Programm nichts auf der Standardausgabe aus; mit
--summary oder --csv zusätzlich, was diese Optionen ausgeben.

Exit-Status: 0 fertig, 1 Rechenfehler (etwa bei 0 m/s; bei --summary nicht) oder Ausgabe bzw.
Datei nicht schreibbar, 2 falscher Aufruf.
)";

// Longest part of a bad argument quoted in a message, in characters; escapes count in full.
// File names get room for a path.
constexpr std::size_t MaxQuoted = 40;
constexpr std::size_t MaxQuotedFileName = 200;

constexpr int MaxDegrees = 90;
constexpr int MaxSpeed = 100;
// Heights at 0 degrees are multiples of 4.905 m, so three decimals show them exactly.
constexpr int DefaultDigits = 3;
constexpr int MaxDigits = 15;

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
// unprintable characters and for bytes that are not UTF-8, cut off with "…" after maxShown
// characters. Qt's decoder judges each candidate sequence; a lead byte starts one of at most
// four bytes, and a byte that begins no valid sequence is shown by itself.
std::string Quoted(std::string_view argument, std::size_t maxShown = MaxQuoted)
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

struct TableRequest
{
    bool help = false;
    bool version = false;
    bool summary = false;
    bool csv = false;
    bool bom = false;
    int digits = DefaultDigits;
    std::string png; // file names, as the bytes given
    std::string svg;
    int degrees = 0;
    int speed = 0;
};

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

// The arguments are UTF-8 on every platform, where QFile::decodeName would take Windows' ANSI
// code page.
QString FileName(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

int Unwritable(std::ostream &err)
{
    Emit(err, "Die Tabelle konnte nicht geschrieben werden.\n");
    return TableRunFailed;
}

} // namespace

int PrintTable(std::span<const std::string_view> args, std::ostream &out, std::ostream &err)
{
    std::string error;
    const std::optional<TableRequest> request = ParseRequest(args, error);
    if (!request) {
        Emit(err, error);
        return TableBadArguments;
    }
    if (request->help)
        return Emit(out, Help) ? TableComplete : TableRunFailed;
    if (request->version)
        return Emit(out, "tavendor-table " TAVENDOR_VERSION "\n") ? TableComplete : TableRunFailed;
    const ThrowRun run = ComputeRun(request->degrees, request->speed);
    std::string_view file;
    try {
        if (!(file = request->png).empty())
            WritePng(FileName(file), request->degrees, request->speed);
        if (!(file = request->svg).empty())
            WriteSvg(FileName(file), request->degrees, request->speed, run);
    } catch (const EPictureFile &e) {
        Emit(err, "Die Datei " + Quoted(file, MaxQuotedFileName) + ' ' + e.what() + ".\n");
        return TableRunFailed;
    }

    // The summary explains the throws the arithmetic cannot run.
    if (request->summary) {
        return Emit(out, SummaryText(request->degrees, request->speed)) ? TableComplete
                                                                        : Unwritable(err);
    }
    std::string table;
    if (request->csv) {
        if (request->bom)
            table = Utf8ByteOrderMark;
        table += CsvHeader;
        for (const RunPoint &p : run.points)
            AppendCsvPoint(table, p, request->digits);
    } else if (request->png.empty() && request->svg.empty()) {
        table = Header;
        for (const RunPoint &p : run.points)
            AppendPoint(table, p);
    }
    // The points computed before an error are still worth having; the error follows them.
    if (!Emit(out, table))
        return Unwritable(err);
    if (!run.error.empty()) {
        Emit(err, run.error + ".\n");
        return TableRunFailed;
    }
    return TableComplete;
}
