// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary_text.h"

#include "german_number.h"
#include "plot_geometry.h"
#include "throw_figures.h"
#include "throw_run.h"

#include <QString>

#include <string_view>

namespace {

// Puts a throw into German sentences and aligned lines, appended to one string from top to bottom.
// The textbook part comes from TextbookFigures and is filled in for every throw, vertical ones
// included; the part on the window comes from a separately computed run, which may have no points.
// In that case the text ends early with the run's error message.
constexpr int Decimals = 2;

std::string Figure(double value)
{
    return GermanNumber(value, Decimals);
}

std::string Line(std::string_view label, const std::string &text)
{
    std::string line = "  ";
    line += label;
    // The width is counted in UTF-16 units, not bytes, so an umlaut would take one column.
    // "Flugzeit" has 8, so 10 blanks follow. A label must not exceed 18: the negative count would
    // turn into a huge unsigned one and append would throw.
    line.append(18 - QString::fromUtf8(label).size(), ' ');
    return line + text + '\n';
}

} // namespace

std::string SummaryText(std::int32_t degrees, std::int32_t speed)
{
    const std::string throwName = "Wurf unter " + std::to_string(degrees) + " Grad mit "
        + std::to_string(speed) + " m/s, " + std::to_string(LaunchHeight)
        + " m über dem Boden, ohne Luftwiderstand, g = 9,81 m/s²\n";
    std::string text = throwName;
    // Zero speed is asked first, so 90 degrees at 0 m/s gets this note and not the next.
    if (speed == 0) {
        text += "Bei 0 m/s fällt der Körper senkrecht herab und schlägt unter dem Abwurfpunkt "
                "auf.\nDas Fenster zeichnet dann nur die Achsen: Seine Bahnformel teilt durch "
                "v · cos α = 0.\n";
    } else if (degrees == 90) {
        text += "Bei 90 Grad steigt der Körper senkrecht auf und fällt senkrecht unter den "
                "Abwurfpunkt zurück.\nDas Fenster zeichnet dann nur die Achsen: Senkrecht gibt "
                "es keine Höhe je Meter Weite.\n";
    }

    const ThrowFigures f = TextbookFigures(degrees, speed);
    text += "\nLehrbuchwerte, auf zwei Nachkommastellen gerundet:\n";
    // Without upward speed the highest point is the start itself.
    const bool rises = speed > 0 && degrees > 0;
    text += Line("Scheitelpunkt",
        Figure(f.apexDistance) + " m weit, " + Figure(f.apexHeight) + " m über dem Boden"
            + (rises ? "" : " (der Abwurfpunkt)"));
    text += Line("Aufschlag", Figure(f.landingDistance) + " m weit");
    text += Line("Flugzeit", Figure(f.flightTime) + " s");
    text += Line("Aufschlag mit",
        Figure(f.landingSpeed) + " m/s, " + Figure(f.landingAngle)
            + " Grad unter der Waagerechten");

    const ThrowRun run = ComputeRun(degrees, speed);
    text += "\nLauf im Fenster (ein Punkt je Meter Weite, Höhe über dem Abwurfpunkt):\n";
    // back() below needs at least one point.
    if (run.points.empty()) {
        text += Line("Punkte", "keine, nur die Achsen");
        text += Line("Ende", "beim ersten Schritt mit „" + run.outcome.error + "“");
        return text;
    }
    const RunPoint &last = run.points.back();
    text += Line("Punkte", std::to_string(run.points.size()));
    text += Line("letzter Punkt",
        "x = " + std::to_string(last.x) + " m, Höhe " + Figure(last.height) + " m, im Fenster ("
            + std::to_string(last.point.x) + ", " + std::to_string(last.point.y) + ")");
    text += Line("Ende",
        last.point.endsRun ? "unter der Bodenlinie"
                           : "nach Schritt " + std::to_string(StepCount) + ", noch über dem Boden");
    return text;
}
