// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run_sentence.h"

#include "german_number.h"
#include "throw_figures.h"

using namespace Qt::StringLiterals;

namespace {

// As tavendor-table --summary rounds them.
QString Figure(double value)
{
    return QString::fromStdString(GermanNumber(value, 2));
}

// Where the path went when the speed scroll bar moved during the run: no single throw of the
// textbook drew it, so only what the window shows.
QString ChangedSpeedSentence(const RunOutcome &run)
{
    const QString throwName
        = u"Wurf unter %1 Grad mit wechselnder Geschwindigkeit: "_s.arg(run.degrees);
    if (!run.error.empty()) {
        return throwName
            + u"Die Bahn bricht nach %1 m ab, %2."_s.arg(run.pointCount)
                  .arg(QString::fromStdString(run.error));
    }
    if (run.belowGround)
        return throwName + u"Die Bahn endet %1 m weit unter der Bodenlinie."_s.arg(run.pointCount);
    return throwName + u"Die Bahn endet nach %1 m noch über dem Boden."_s.arg(run.pointCount);
}

} // namespace

QString RunSentence(const RunOutcome &run)
{
    if (run.speedChanged)
        return ChangedSpeedSentence(run);

    const QString throwName = u"Wurf unter %1 Grad mit %2 m/s: "_s.arg(run.degrees).arg(run.speed);
    const ThrowFigures figures = TextbookFigures(run.degrees, run.speed);
    // The arithmetic fails at the first step, for speed 0 before angle 90.
    if (!run.error.empty() && run.speed == 0) {
        return throwName
            + u"Der Körper fällt senkrecht herab und schlägt unter dem Abwurfpunkt auf; dieser "
              "Lauf zeichnet nur die Achsen."_s;
    }
    if (!run.error.empty()) {
        return throwName
            + u"Der Körper steigt senkrecht bis %1 m über dem Boden und fällt unter den "
              "Abwurfpunkt zurück; dieser Lauf zeichnet nur die Achsen."_s.arg(
                  Figure(figures.apexHeight));
    }

    // Beyond the plot's last step the landing comes later still.
    const QString later = run.belowGround ? QString() : u"erst "_s;
    const QString flight = run.degrees > 0
        ? u"der Körper erreicht %1 m weit seine größte Höhe, %2 m über dem Boden, und schlägt "
          "%3%4 m weit auf."_s.arg(Figure(figures.apexDistance), Figure(figures.apexHeight), later,
              Figure(figures.landingDistance))
        : u"der Körper fällt vom Abwurfpunkt, %1 m über dem Boden, und schlägt %2%3 m weit auf."_s
              .arg(QString::number(LaunchHeight), later, Figure(figures.landingDistance));
    if (run.belowGround)
        return throwName + flight.front().toUpper() + flight.mid(1);
    return throwName + u"Der Lauf endet nach %1 m noch über dem Boden; "_s.arg(run.pointCount)
        + flight;
}
