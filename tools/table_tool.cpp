// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_tool.h"

#include "plot_geometry.h"
#include "summary_text.h"
#include "table_formats.h"
#include "table_request.h"
#include "throw_pictures.h"
#include "throw_run.h"

#include <QString>

#include <optional>
#include <ostream>
#include <string>

namespace {

// The ranges, the height and the sizes as %1 ... %6, filled in by Help from where they are stated.
constexpr std::string_view HelpText = R"(Aufruf: tavendor-table [OPTIONEN] WINKEL GESCHWINDIGKEIT

Gibt den Wurf aus, den Tavendor nach einem Druck auf Start zeichnet: Abwurf unter WINKEL Grad
(0 bis %1) mit GESCHWINDIGKEIT m/s (0 bis %2, während des ganzen Laufs gleich), aus %3 m
über dem Boden, ohne Luftwiderstand.

Die Tabelle hat eine Kopfzeile und je Schritt eine Zeile mit vier Spalten, durch Tabulatoren
getrennt, mit Dezimalpunkt:
  x          Schritt, die Weite in Metern (1 bis %4)
  Höhe_m     Höhe über dem Abwurfpunkt in Metern, ungerundet
  Fenster_x  der Punkt im Fenster, ein Pixel je Meter
  Fenster_y
Sie endet mit dem ersten Punkt unter der Bodenlinie oder nach Schritt %4.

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
                 Achsen und Bahn schwarz auf weiß, ein Pixel je Meter, %5 × %6 Pixel ab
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

// QString::arg replaces the lowest-numbered marker still in the text, so the calls below must stay
// in the order of %1 to %6. Both places of %4 are filled by the one call with StepCount. A new
// marker needs its own call at the matching position.
std::string Help()
{
    return QString::fromUtf8(HelpText.data(), qsizetype(HelpText.size()))
        .arg(MaxDegrees)
        .arg(MaxSpeed)
        .arg(LaunchHeight)
        .arg(StepCount)
        .arg(PngSize.width())
        .arg(PngSize.height())
        .toStdString();
}

// Writes text in one piece so that lines of out and err cannot interleave, and reports whether
// it arrived.
bool Emit(std::ostream &stream, std::string_view text)
{
    // Unformatted output with an explicit size: neither the stream's locale nor its width settings
    // touch the text, and the view needs no terminating zero.
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Without the flush, a failure that shows only when the buffer is written out would come after
    // the exit status is chosen.
    stream.flush();
    return !stream.fail();
}

// The arguments are UTF-8 on every platform, where QFile::decodeName would take Windows' ANSI
// code page.
QString FileName(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The result of Emit is dropped because the status is a failure either way.
int Unwritable(std::ostream &err)
{
    Emit(err, "Die Tabelle konnte nicht geschrieben werden.\n");
    return TableRunFailed;
}

} // namespace

// Works in stages, each of which can end the call: parse, help or version, pictures, then summary
// or table. An arithmetic error does not stop the run early; it waits in run.outcome.error until
// the points are out.
int RunTableTool(std::span<const std::string_view> args, std::ostream &out, std::ostream &err)
{
    std::string error;
    const std::optional<TableRequest> request = ParseRequest(args, error);
    if (!request) {
        Emit(err, error);
        return TableBadArguments;
    }
    // Answered before anything is computed, so the angle and speed play no part here.
    if (request->help)
        return Emit(out, Help()) ? TableComplete : TableRunFailed;
    if (request->version)
        return Emit(out, "tavendor-table " TAVENDOR_VERSION "\n") ? TableComplete : TableRunFailed;
    // Computed before the pictures because WriteSvg draws from this run as well.
    const ThrowRun run = ComputeRun(request->degrees, request->speed);
    // Declared outside the try block so that the handler can name the picture being written when
    // the exception came.
    std::string_view file;
    try {
        // The assignment inside the condition must come before the call, or the handler would
        // quote the wrong name. An empty name means that this picture was not asked for.
        if (!(file = request->png).empty())
            WritePng(FileName(file), request->degrees, request->speed);
        if (!(file = request->svg).empty())
            WriteSvg(FileName(file), request->degrees, request->speed, run);
    } catch (const EPictureFile &e) {
        // A failed picture ends the call: after a failed PNG, neither the SVG nor any text
        // follows.
        Emit(err, "Die Datei " + Quoted(file, MaxQuotedFileName) + ' ' + e.what() + ".\n");
        return TableRunFailed;
    }

    // The summary explains the throws the arithmetic cannot run.
    if (request->summary) {
        // Returning here leaves run.outcome.error unread, so --summary at 0 m/s still ends with
        // TableComplete if the text is written.
        return Emit(out, SummaryText(request->degrees, request->speed)) ? TableComplete
                                                                        : Unwritable(err);
    }
    // Stays empty when only pictures were asked for; Emit then writes no bytes.
    std::string table;
    if (request->csv)
        table = CsvText(run, request->digits, request->bom);
    else if (request->png.empty() && request->svg.empty())
        table = TableText(run);
    // The points computed before an error are still worth having; the error follows them.
    if (!Emit(out, table))
        return Unwritable(err);
    // Also reached with pictures alone, so an arithmetic error gives status 1 there too.
    if (!run.outcome.error.empty()) {
        Emit(err, run.outcome.error + ".\n");
        return TableRunFailed;
    }
    return TableComplete;
}
