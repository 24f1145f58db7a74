// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sentence a screen reader says after a run, from runs stepped as Start steps them, and the
// numbers in it.
#include "german_number.h"
#include "plot_run.h"
#include "run_sentence.h"

#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;

// Steps runs to their end without a canvas and compares the sentence made from each outcome with
// the exact German text, then checks the number format that the sentences rely on. Qt Test calls a
// slot once for each row of the slot with the same name and _data, and QFETCH hands it the row's
// values. Each row or test builds its own run, so their order does not matter.
class RunSentenceTest : public QObject
{
    Q_OBJECT

private slots:
    void sentence_data()
    {
        // The rows stream their values in the order of these columns, and QFETCH asks for them by
        // the same names and types; a mismatch shows only when the test runs.
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("speed");
        // From this step on the speed scroll bar stands at the next speed, 0 for never.
        QTest::addColumn<int>("changeAt");
        QTest::addColumn<int>("nextSpeed");
        QTest::addColumn<QString>("sentence");

        // The figures are those of tavendor-table --summary.
        QTest::newRow("ground hit") << 45 << 50 << 0 << 0
                                    << u"Wurf unter 45 Grad mit 50 m/s: Der Körper erreicht "
                                       "127,42 m weit seine größte Höhe, 263,71 m über dem "
                                       "Boden, und schlägt 386,66 m weit auf."_s;
        // The landing is the textbook's, not the last point drawn: in whole metres this throw goes
        // on to 304 m, its first point below the ground line.
        QTest::newRow("ground hit, 30 and 40")
            << 30 << 40 << 0 << 0
            << u"Wurf unter 30 Grad mit 40 m/s: Der Körper erreicht 70,62 m weit seine größte "
               "Höhe, 220,39 m über dem Boden, und schlägt 302,83 m weit auf."_s;
        // The highest point lies about 0.002 m out and prints as 0,00. The body lands before the
        // first metre, yet that one point below the ground counts as a finished run, so the
        // sentence has no "erst".
        QTest::newRow("a single point, below ground")
            << 89 << 1 << 0 << 0
            << u"Wurf unter 89 Grad mit 1 m/s: Der Körper erreicht 0,00 m weit seine größte "
               "Höhe, 200,05 m über dem Boden, und schlägt 0,11 m weit auf."_s;
        // The steps run out before even the highest point at 509,68 m. belowGround stays false,
        // which brings in both the 500 m clause and the "erst".
        QTest::newRow("500 m, still above ground")
            << 45 << 100 << 0 << 0
            << u"Wurf unter 45 Grad mit 100 m/s: Der Lauf endet nach 500 m noch über dem "
               "Boden; der Körper erreicht 509,68 m weit seine größte Höhe, 454,84 m über dem "
               "Boden, und schlägt erst 1190,60 m weit auf."_s;
        // A level throw has no rise to tell of, so the sentence takes its other form, with the
        // launch height as a whole number.
        QTest::newRow("angle 0") << 0 << 10 << 0 << 0
                                 << u"Wurf unter 0 Grad mit 10 m/s: Der Körper fällt vom "
                                    "Abwurfpunkt, 200 m über dem Boden, und schlägt 63,86 m "
                                    "weit auf."_s;
        QTest::newRow("angle 0, 500 m, still above ground")
            << 0 << 100 << 0 << 0
            << u"Wurf unter 0 Grad mit 100 m/s: Der Lauf endet nach 500 m noch über dem Boden; "
               "der Körper fällt vom Abwurfpunkt, 200 m über dem Boden, und schlägt erst "
               "638,55 m weit auf."_s;
        QTest::newRow("speed 0") << 45 << 0 << 0 << 0
                                 << u"Wurf unter 45 Grad mit 0 m/s: Der Körper fällt senkrecht "
                                    "herab und schlägt unter dem Abwurfpunkt auf; dieser Lauf "
                                    "zeichnet nur die Achsen."_s;
        // 50² / (2 · 9.81) = 127,42 m above the launch point, and 200 m more down to the ground.
        // The first step fails, but this figure does not depend on any point drawn.
        QTest::newRow("angle 90") << 90 << 50 << 0 << 0
                                  << u"Wurf unter 90 Grad mit 50 m/s: Der Körper steigt "
                                     "senkrecht bis 327,42 m über dem Boden und fällt unter den "
                                     "Abwurfpunkt zurück; dieser Lauf zeichnet nur die Achsen."_s;
        // Speed 0 fails first, as in the arithmetic.
        QTest::newRow("angle 90, speed 0")
            << 90 << 0 << 0 << 0
            << u"Wurf unter 90 Grad mit 0 m/s: Der Körper fällt senkrecht herab und schlägt "
               "unter dem Abwurfpunkt auf; dieser Lauf zeichnet nur die Achsen."_s;

        // No throw of the textbook draws these paths: only what the window shows.
        // From 100 m on the path of 30 m/s, x - 9.81 x² / 900, which is 201 m below the launch
        // point at 189.2 m.
        QTest::newRow("speed changed, ground hit")
            << 45 << 50 << 100 << 30
            << u"Wurf unter 45 Grad mit wechselnder Geschwindigkeit: Die Bahn endet 190 m weit "
               "unter der Bodenlinie."_s;
        // One step at 50 m/s is enough to mark the run as changed; steps 2 to 500 lie on the path
        // of 100 m/s.
        QTest::newRow("speed changed, 500 m, still above ground")
            << 45 << 50 << 2 << 100
            << u"Wurf unter 45 Grad mit wechselnder Geschwindigkeit: Die Bahn endet nach 500 m "
               "noch über dem Boden."_s;
        // Steps 1 to 3 are drawn and step 4 fails. The error's message has no period, so the
        // sentence adds its own.
        QTest::newRow("speed changed to 0")
            << 45 << 50 << 4 << 0
            << u"Wurf unter 45 Grad mit wechselnder Geschwindigkeit: Die Bahn bricht nach 3 m "
               "ab, Gleitkommadivision durch Null."_s;
    }

    void sentence()
    {
        QFETCH(int, angle);
        QFETCH(int, speed);
        QFETCH(int, changeAt);
        QFETCH(int, nextSpeed);
        QFETCH(QString, sentence);

        // Declared outside the try block, because the outcome is read after an error too.
        TPlotRun run(nullptr, angle);
        try {
            for (int x = 1; run.StepsLeft(); ++x)
                run.Step(changeAt && x >= changeAt ? nextSpeed : speed);
        } catch (const std::runtime_error &) {
            // The window's error box; the outcome notes it.
        }
        QCOMPARE(RunSentence(run.Outcome()), sentence);
    }

    // Step compares each speed with the first and does not take the mark back, so a single step at
    // 60 m/s counts although the run ends at its first speed. By the last speed alone, the
    // sentence would give the figures of a throw that did not draw this path.
    void speedThatChangesAndComesBackStillChanged()
    {
        TPlotRun run(nullptr, 45);
        for (int x = 1; run.StepsLeft(); ++x)
            run.Step(x == 10 ? 60 : 50);
        // Every other step is the one of 45° at 50 m/s, which ends at 388 m.
        QCOMPARE(RunSentence(run.Outcome()),
            u"Wurf unter 45 Grad mit wechselnder Geschwindigkeit: Die Bahn endet 388 m weit "
            "unter der Bodenlinie."_s);
    }

    void germanNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("rounds to zero, no sign") << -0.004 << 2 << u"0,00"_s;
        // Just past half a hundredth, clear of the tie. The 1 that is left keeps the minus sign,
        // which the row above loses for want of a digit other than 0.
        QTest::newRow("rounds away from zero") << -0.005001 << 2 << u"-0,01"_s;
        // German grouping would give 1.234,5.
        QTest::newRow("no group separator") << 1234.5 << 1 << u"1234,5"_s;
        // The last zero stays: the number of decimals is fixed.
        QTest::newRow("nearest") << -33.239999999999995 << 3 << u"-33,240"_s;
        QTest::newRow("no decimals") << -99.0 << 0 << u"-99"_s;
    }

    void germanNumber()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(GermanNumber(value, decimals)), text);
    }
};

// Runs the tests without a GUI application, so they need no display. The include after it brings
// in the code that moc makes for a Q_OBJECT class declared in a .cpp file.
QTEST_GUILESS_MAIN(RunSentenceTest)
#include "run_sentence_test.moc"
