// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "summary_text.h"

#include "run_sentence.h"
#include "table_tool.h"
#include "throw_run.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Checks the German summary of a throw against text fixed in advance, calling SummaryText directly
// and once through RunTableTool with --summary. An ordinary throw and a degenerate one are
// compared in full, so a change to wording or spacing in those texts shows up here. The table of
// special throws looks only for chosen fragments. A further test turns ComputeRun's outcome into
// RunSentence's text and looks up its figures in the summary, so that the two texts cannot drift
// apart. The tests share no state and can run in any order.
TEST(SummaryText, PrintsTheFiguresAndTheRun)
{
    // The figures as worked out in throw_figures_test, rounded by hand; the run as the table
    // of 45° at 50 m/s has it: 388 points, the last below the ground line.
    EXPECT_EQ(SummaryText(45, 50),
        "Wurf unter 45 Grad mit 50 m/s, 200 m über dem Boden, ohne Luftwiderstand, g = 9,81 m/s²\n"
        "\n"
        "Lehrbuchwerte, auf zwei Nachkommastellen gerundet:\n"
        "  Scheitelpunkt     127,42 m weit, 263,71 m über dem Boden\n"
        "  Aufschlag         386,66 m weit\n"
        "  Flugzeit          10,94 s\n"
        "  Aufschlag mit     80,15 m/s, 63,82 Grad unter der Waagerechten\n"
        "\n"
        "Lauf im Fenster (ein Punkt je Meter Weite, Höhe über dem Abwurfpunkt):\n"
        "  Punkte            388\n"
        "  letzter Punkt     x = 388 m, Höhe -202,73 m, im Fenster (488, 402)\n"
        "  Ende              unter der Bodenlinie\n");
}

// The impact and the number of points answer different questions. At 0 degrees and 10 m/s the body
// lands at 63,86 m, yet the run has 65 points: at x = 64 the height is about -200,9 m, which
// truncates to -200 and is still on the ground line.
TEST(SummaryText, ExplainsTheThrowsTheWindowCannotDraw)
{
    struct Case
    {
        int degrees;
        int speed;
        // Fragments may stand anywhere in the text, in any order. The closing \n matters: without
        // it "65" would also match a longer number.
        std::vector<std::string_view> lines;
    };
    // By hand for 90 degrees at 50 m/s: 50² / (2 · 9,81) = 127,42 m of climb, plus 200 m, gives
    // 327,42 m.
    const Case cases[] = {
        { 0, 10,
            { "  Scheitelpunkt     0,00 m weit, 200,00 m über dem Boden (der Abwurfpunkt)\n",
                "  Aufschlag         63,86 m weit\n", "  Flugzeit          6,39 s\n",
                "  Punkte            65\n" } },
        { 45, 0,
            { "Bei 0 m/s fällt der Körper senkrecht herab",
                "  Scheitelpunkt     0,00 m weit, 200,00 m über dem Boden (der Abwurfpunkt)\n",
                "  Aufschlag         0,00 m weit\n", "  Flugzeit          6,39 s\n",
                "  Aufschlag mit     62,64 m/s, 90,00 Grad unter der Waagerechten\n",
                "  Punkte            keine, nur die Achsen\n",
                "  Ende              beim ersten Schritt mit „Gleitkommadivision durch Null“\n" } },
        // Speed 0 comes first, as it does in the window.
        { 90, 0,
            { "Bei 0 m/s fällt der Körper senkrecht herab", "  Aufschlag         0,00 m weit\n",
                "„Gleitkommadivision durch Null“" } },
        { 90, 50,
            { "Bei 90 Grad steigt der Körper senkrecht auf",
                "  Scheitelpunkt     0,00 m weit, 327,42 m über dem Boden\n",
                "  Aufschlag         0,00 m weit\n", "  Flugzeit          13,27 s\n",
                "  Aufschlag mit     80,15 m/s, 90,00 Grad unter der Waagerechten\n",
                "  Ende              beim ersten Schritt mit „Ungültige Gleitkommaoperation“\n" } },
        { 45, 100,
            { "  Aufschlag         1190,60 m weit\n",
                "  letzter Punkt     x = 500 m, Höhe 254,75 m, im Fenster (600, -54)\n",
                "  Ende              nach Schritt 500, noch über dem Boden\n" } },
    };
    for (const Case &c : cases) {
        const std::string text = SummaryText(c.degrees, c.speed);
        for (const std::string_view line : c.lines)
            EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
        // Tests both directions: the explanation must appear at speed 0 and must be absent at
        // other speeds.
        EXPECT_EQ(text.find("Bei 0 m/s") != std::string::npos, c.speed == 0) << text;
    }
}

TEST(SummaryText, HasTheFiguresThatAScreenReaderSaysAfterARun)
{
    // The window's sentence after the same throw, at a constant speed: each of its figures is
    // one the summary gives.
    for (const auto &[degrees, speed] :
        { std::pair { 45, 50 }, { 45, 100 }, { 0, 10 }, { 30, 40 }, { 89, 1 }, { 90, 50 } }) {
        const std::string sentence = RunSentence(ComputeRun(degrees, speed).outcome).toStdString();
        const std::string summary = SummaryText(degrees, speed);
        SCOPED_TRACE(sentence + "\n" + summary);
        // Matches only numbers with two decimals; whole numbers in the sentence are not compared.
        const std::regex figure("[0-9]+,[0-9]{2}");
        int figures = 0;
        // The iterator refers to both sentence and figure, so they must be named objects that
        // outlive the loop, not temporaries.
        for (auto it = std::sregex_iterator(sentence.begin(), sentence.end(), figure);
             it != std::sregex_iterator(); ++it, ++figures) {
            // The unit is part of the search, so a time such as "10,94 s" cannot stand in for a
            // distance.
            EXPECT_NE(summary.find(it->str() + " m"), std::string::npos) << it->str();
        }
        // Without this, a sentence with no matching figure would pass with nothing compared.
        EXPECT_GT(figures, 0);
    }
}

TEST(SummaryText, IsWhatTheOptionPrints)
{
    // Straight up at 0 m/s, by hand: the body falls from the launch point, 200 m in
    // √(2 · 200 / 9,81) = 6,3855 s, and lands at √(2 · 9,81 · 200) = 62,6418 m/s; speed 0 ends
    // the run first, and --summary still completes.
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string_view> args { "--summary", "90", "0" };
    // PrintTable returns from its summary branch before it looks at run.error; the plain table of
    // the same throw would end in TableRunFailed.
    EXPECT_EQ(RunTableTool(args, out, err), TableComplete);
    EXPECT_EQ(out.str(),
        "Wurf unter 90 Grad mit 0 m/s, 200 m über dem Boden, ohne Luftwiderstand, g = 9,81 m/s²\n"
        "Bei 0 m/s fällt der Körper senkrecht herab und schlägt unter dem Abwurfpunkt auf.\n"
        "Das Fenster zeichnet dann nur die Achsen: Seine Bahnformel teilt durch v · cos α = 0.\n"
        "\n"
        "Lehrbuchwerte, auf zwei Nachkommastellen gerundet:\n"
        "  Scheitelpunkt     0,00 m weit, 200,00 m über dem Boden (der Abwurfpunkt)\n"
        "  Aufschlag         0,00 m weit\n"
        "  Flugzeit          6,39 s\n"
        "  Aufschlag mit     62,64 m/s, 90,00 Grad unter der Waagerechten\n"
        "\n"
        "Lauf im Fenster (ein Punkt je Meter Weite, Höhe über dem Abwurfpunkt):\n"
        "  Punkte            keine, nur die Achsen\n"
        "  Ende              beim ersten Schritt mit „Gleitkommadivision durch Null“\n");
    EXPECT_EQ(err.str(), "");
}

} // namespace
