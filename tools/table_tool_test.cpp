// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_formats.h"
#include "table_request.h"
#include "table_tool.h"

#include <QCryptographicHash>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <locale>
#include <numbers>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The complete output of a run that fails at its first step, which is why the line break is part
// of it.
constexpr std::string_view Header = "x\tHöhe_m\tFenster_x\tFenster_y\n";

// What one call of the tool leaves behind, copied out of the streams so that it outlives them.
struct Printed
{
    int status;
    std::string out;
    std::string err;
};

// Runs the tool in this process on string streams. The arguments are only viewed, so strings built
// inside the call expression live long enough, and the result holds copies. The locale goes into
// both streams, so that a number written through them in the user's format would show up in the
// text.
Printed Print(
    const std::vector<std::string_view> &args, const std::locale &locale = std::locale::classic())
{
    std::ostringstream out;
    std::ostringstream err;
    out.imbue(locale);
    err.imbue(locale);
    const int status = RunTableTool(args, out, err);
    return { status, out.str(), err.str() };
}

// The line break that ends the text adds no empty element, so a table gives one element for the
// header plus one per point. Empty text gives an empty vector, which callers must rule out before
// they use front or back.
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(TableTool, PrintsAShortRunCompletely)
{
    const Printed p = Print({ "0", "1" });
    EXPECT_EQ(p.status, TableComplete);
    EXPECT_EQ(p.out,
        "x\tHöhe_m\tFenster_x\tFenster_y\n"
        "1\t-4.905\t101\t204\n"
        "2\t-19.62\t102\t219\n"
        "3\t-44.145\t103\t244\n"
        "4\t-78.48\t104\t278\n"
        "5\t-122.625\t105\t322\n"
        "6\t-176.58\t106\t376\n"
        "7\t-240.345\t107\t440\n");
    EXPECT_EQ(p.err, "");
}

// At 45° and 3 m/s the height is x - 1.09 · x². Step 1 gives -0.09, which is cut to 0 and leaves
// window y at 200. Step 14 gives -199.64 and window y 399, so the run needs step 15 to pass the
// ground line.
TEST(TableTool, PrintsHeightsInTheirShortestForm)
{
    const Printed p = Print({ "45", "3" });
    EXPECT_EQ(p.status, TableComplete);
    const std::vector<std::string> lines = Lines(p.out);
    ASSERT_EQ(lines.size(), 1u + 15u);
    EXPECT_EQ(lines[1], "1\t-0.09\t101\t200");
    // Exactly -99, which plain double arithmetic would miss.
    EXPECT_EQ(lines[10], "10\t-99\t110\t299");
    EXPECT_EQ(lines[15], "15\t-230.25\t115\t430");
}

// As std::to_chars writes them, which the web build's C++ library lacks for doubles.
TEST(TableTool, WritesNumbersAsToCharsDoes)
{
    // The cases pin the choice between fixed and scientific form and the ends of the range of
    // double: the smallest value above zero needs one digit, the largest needs seventeen. Negative
    // zero must keep its sign.
    const std::vector<std::pair<double, std::string_view>> cases {
        { 0.0, "0" }, { -0.0, "-0" }, { 0.99620061318397002, "0.99620061318397" }, { -99, "-99" },
        { -49050, "-49050" }, { 0.0001, "1e-04" }, // shorter than 0.0001
        { 0.00012, "0.00012" }, // as long as 1.2e-04: fixed wins
        { 1.234e-05, "1.234e-05" }, { 123000, "123000" }, { 1e+22, "1e+22" },
        { 3.5527136788005009e-15, "3.552713678800501e-15" }, { 4.9406564584124654e-324, "5e-324" },
        { 1.7976931348623157e+308, "1.7976931348623157e+308" },
        { 1.742267765724841e+18, "1742267765724840960" }, // every digit of a whole number
    };
    // Comparing texts rather than values matters for -0.0, which equals 0.0 as a number.
    for (const auto &[value, text] : cases)
        EXPECT_EQ(ShortestNumber(value), text);
}

// One expected run. The count leaves out the header, and the last line is checked only at its
// start and end, so the final digits of its height may differ.
struct LongRun
{
    std::string_view degrees;
    std::string_view speed;
    std::size_t points;
    std::string_view lastStart;
    std::string_view lastEnd;
};

// At 45° and 50 m/s step 387 falls 200.69 m, cut to 200, so the point lies exactly on the ground
// line and the run goes on to step 388. At 100 m/s the throw is still about 254.75 m above the
// launch at step 500, and the step limit ends the run; the window y of -54 is then above the top
// edge.
TEST(TableTool, StopsOnTheGroundOrAfterTheLastStep)
{
    constexpr std::array runs {
        // (487,400) touches the ground line without ending the run.
        LongRun { "45", "50", 388, "388\t", "\t488\t402" },
        LongRun { "45", "100", 500, "500\t254.7", "\t600\t-54" },
    };
    for (const LongRun &r : runs) {
        const Printed p = Print({ r.degrees, r.speed });
        EXPECT_EQ(p.status, TableComplete);
        EXPECT_EQ(p.err, "");
        const std::vector<std::string> lines = Lines(p.out);
        // Must stop the test on a mismatch, because an empty result has no last line to look at
        // below.
        ASSERT_EQ(lines.size(), 1 + r.points) << r.degrees << "° at " << r.speed;
        EXPECT_TRUE(lines.back().starts_with(r.lastStart)) << lines.back();
        EXPECT_TRUE(lines.back().ends_with(r.lastEnd)) << lines.back();
    }
}

// These throws fail at the first step, so the header is the whole table. Speed 0 gives the
// division error even at 90°, where any higher speed tested here gives the invalid operation
// instead.
TEST(TableTool, ReportsArithmeticErrorsAfterTheHeader)
{
    struct ErrorRun
    {
        std::string_view degrees;
        std::string_view speed;
        std::string_view err;
    };
    constexpr std::array runs {
        ErrorRun { "0", "0", "Gleitkommadivision durch Null.\n" },
        ErrorRun { "45", "0", "Gleitkommadivision durch Null.\n" },
        ErrorRun { "90", "0", "Gleitkommadivision durch Null.\n" },
        ErrorRun { "90", "1", "Ungültige Gleitkommaoperation.\n" },
        ErrorRun { "90", "100", "Ungültige Gleitkommaoperation.\n" },
    };
    for (const ErrorRun &r : runs) {
        const Printed p = Print({ r.degrees, r.speed });
        EXPECT_EQ(p.status, TableRunFailed) << r.degrees << "° at " << r.speed;
        EXPECT_EQ(p.out, Header) << r.degrees << "° at " << r.speed;
        EXPECT_EQ(p.err, r.err) << r.degrees << "° at " << r.speed;
    }
}

TEST(TableTool, RejectsBadArgumentsWithoutPrintingAnything)
{
    // Expected whenever the count of numbers is not two, whatever the numbers look like.
    constexpr std::string_view usage = "Aufruf: tavendor-table WINKEL GESCHWINDIGKEIT "
                                       "(Winkel 0 bis 90 Grad, Geschwindigkeit 0 bis 100 m/s)\n";
    struct BadArguments
    {
        std::vector<std::string_view> args;
        std::string_view err;
    };
    // Three refusals are told apart: text that is no whole number, a number outside the allowed
    // range, and one too large to represent. 4294967296 is 2 to the power of 32, which would
    // become an acceptable 0 if it were cut to 32 bits.
    const std::vector<BadArguments> cases {
        { {}, usage },
        { { "45" }, usage },
        { { "45", "3", "1" }, usage },
        { { "abc", "3" }, "Winkel „abc“ ist keine ganze Zahl.\n" },
        { { "4.5", "3" }, "Winkel „4.5“ ist keine ganze Zahl.\n" },
        { { "", "3" }, "Winkel „“ ist keine ganze Zahl.\n" },
        { { " 4", "3" }, "Winkel „ 4“ ist keine ganze Zahl.\n" },
        { { "4 ", "3" }, "Winkel „4 “ ist keine ganze Zahl.\n" },
        { { "4x", "3" }, "Winkel „4x“ ist keine ganze Zahl.\n" },
        { { "+45", "3" }, "Winkel „+45“ ist keine ganze Zahl.\n" },
        { { "0x10", "3" }, "Winkel „0x10“ ist keine ganze Zahl.\n" },
        { { "91", "3" }, "Winkel „91“ muss zwischen 0 und 90 liegen.\n" },
        { { "-1", "3" }, "Winkel „-1“ muss zwischen 0 und 90 liegen.\n" },
        { { "99999999999", "3" },
            "Winkel „99999999999“ liegt außerhalb des darstellbaren Zahlenbereichs.\n" },
        { { "-99999999999", "3" },
            "Winkel „-99999999999“ liegt außerhalb des darstellbaren Zahlenbereichs.\n" },
        { { "45", "abc" }, "Geschwindigkeit „abc“ ist keine ganze Zahl.\n" },
        { { "45", "2.5" }, "Geschwindigkeit „2.5“ ist keine ganze Zahl.\n" },
        { { "45", "" }, "Geschwindigkeit „“ ist keine ganze Zahl.\n" },
        { { "45", "+3" }, "Geschwindigkeit „+3“ ist keine ganze Zahl.\n" },
        { { "45", "101" }, "Geschwindigkeit „101“ muss zwischen 0 und 100 liegen.\n" },
        { { "45", "-1" }, "Geschwindigkeit „-1“ muss zwischen 0 und 100 liegen.\n" },
        { { "45", "4294967296" },
            "Geschwindigkeit „4294967296“ liegt außerhalb des darstellbaren Zahlenbereichs.\n" },
        // The first bad argument is the one reported.
        { { "abc", "xyz" }, "Winkel „abc“ ist keine ganze Zahl.\n" },
        { { "91", "101" }, "Winkel „91“ muss zwischen 0 und 90 liegen.\n" },
    };
    for (const BadArguments &c : cases) {
        const Printed p = Print(c.args);
        // The expected message labels a failure, since the first case has no argument to show.
        EXPECT_EQ(p.status, TableBadArguments) << c.err;
        EXPECT_EQ(p.out, "") << c.err;
        EXPECT_EQ(p.err, c.err);
    }
}

TEST(TableTool, HelpAndVersionGoToStandardOutput)
{
    struct Informative
    {
        std::vector<std::string_view> args;
        std::string_view outStart;
    };
    // A single dash introduces a long option just as two do.
    const std::vector<Informative> cases {
        { { "--help" }, "Aufruf: tavendor-table [OPTIONEN] WINKEL GESCHWINDIGKEIT\n" },
        { { "-help" }, "Aufruf: tavendor-table [OPTIONEN] WINKEL GESCHWINDIGKEIT\n" },
        // Asking for help wins over everything else that is well-formed.
        { { "91", "--help", "x" }, "Aufruf: tavendor-table [OPTIONEN]" },
        { { "--version" }, "tavendor-table " TAVENDOR_VERSION "\n" },
    };
    for (const Informative &c : cases) {
        const Printed p = Print(c.args);
        EXPECT_EQ(p.status, TableComplete) << c.args[0];
        // Only the start is compared, because the help text goes on for many lines after it.
        EXPECT_TRUE(p.out.starts_with(c.outStart)) << p.out;
        EXPECT_EQ(p.err, "");
    }
    // The loop above checks just the beginning, so this makes sure that nothing follows the
    // version line.
    EXPECT_EQ(Print({ "--version" }).out, "tavendor-table " TAVENDOR_VERSION "\n");
}

TEST(TableTool, RejectsBadOptionsInGerman)
{
    struct BadOption
    {
        std::vector<std::string_view> args;
        std::string_view err;
    };
    // Each case must leave standard output empty and give one exact message. The cases cover
    // unknown options, missing or unwanted values, combinations that exclude each other, and the
    // line between options, negative numbers and values. Where an argument is quoted, its control
    // characters and invalid bytes appear as escapes.
    const std::vector<BadOption> cases {
        { { "--frobnicate", "45", "3" },
            "Unbekannte Option „--frobnicate“; tavendor-table --help zeigt die Optionen.\n" },
        { { "45", "3", "-x" },
            "Unbekannte Option „-x“; tavendor-table --help zeigt die Optionen.\n" },
        { { "--\x1b[2J", "45", "3" },
            "Unbekannte Option „--\\x1b[2J“; tavendor-table --help zeigt die Optionen.\n" },
        { { "--help=yes" }, "Die Option „--help“ nimmt keinen Wert.\n" },
        { { "--csv", "45", "3", "--digits" }, "Der Option „--digits“ fehlt ihr Wert.\n" },
        { { "--csv", "--digits", "16", "45", "3" },
            "Die Zahl der Nachkommastellen „16“ muss zwischen 0 und 15 liegen.\n" },
        { { "--csv", "--digits", "-1", "45", "3" },
            "Die Zahl der Nachkommastellen „-1“ muss zwischen 0 und 15 liegen.\n" },
        { { "--csv", "--digits=2.5", "45", "3" },
            "Die Zahl der Nachkommastellen „2.5“ ist keine ganze Zahl.\n" },
        { { "--digits", "2", "45", "3" }, "--digits gilt nur zusammen mit --csv.\n" },
        { { "--bom", "45", "3" }, "--bom gilt nur zusammen mit --csv.\n" },
        { { "--summary", "--bom", "45", "3" }, "--bom gilt nur zusammen mit --csv.\n" },
        { { "--bom", "--png", "w.png", "45", "3" }, "--bom gilt nur zusammen mit --csv.\n" },
        { { "--csv", "--bom=yes", "45", "3" }, "Die Option „--bom“ nimmt keinen Wert.\n" },
        { { "--csv", "--summary", "45", "3" }, "--summary und --csv schließen einander aus.\n" },
        // The numbers are checked as without options.
        { { "--csv", "+45", "3" }, "Winkel „+45“ ist keine ganze Zahl.\n" },
        { { "--summary", "45", "101" }, "Geschwindigkeit „101“ muss zwischen 0 und 100 liegen.\n" },
        // A minus before a digit makes a number, never an option.
        { { "-5", "3" }, "Winkel „-5“ muss zwischen 0 und 90 liegen.\n" },
        // After "--" nothing is an option.
        { { "45", "--", "--help" }, "Geschwindigkeit „--help“ ist keine ganze Zahl.\n" },
        // The numbers have no sign: a minus, before a zero too, puts them out of range.
        { { "-0", "50" }, "Winkel „-0“ muss zwischen 0 und 90 liegen.\n" },
        { { "--", "-0", "50" }, "Winkel „-0“ muss zwischen 0 und 90 liegen.\n" },
        { { "45", "-0" }, "Geschwindigkeit „-0“ muss zwischen 0 und 100 liegen.\n" },
        { { "--csv", "--digits", "-0", "45", "3" },
            "Die Zahl der Nachkommastellen „-0“ muss zwischen 0 und 15 liegen.\n" },
        { { "--csv", "--digits=+1", "45", "3" },
            "Die Zahl der Nachkommastellen „+1“ ist keine ganze Zahl.\n" },
        { { "--4", "3" }, "Unbekannte Option „--4“; tavendor-table --help zeigt die Optionen.\n" },
        { { "-", "3" }, "Winkel „-“ ist keine ganze Zahl.\n" },
        { { "-4-", "3" }, "Winkel „-4-“ ist keine ganze Zahl.\n" },
        // A value is a value, "--" too: it ends no options, and the next "--" does.
        { { "--png", "--", "--", "50" },
            "Aufruf: tavendor-table WINKEL GESCHWINDIGKEIT "
            "(Winkel 0 bis 90 Grad, Geschwindigkeit 0 bis 100 m/s)\n" },
        { { "--csv", "--digits", "--", "45", "3" },
            "Die Zahl der Nachkommastellen „--“ ist keine ganze Zahl.\n" },
        // The option at fault is named, as it was typed.
        { { "--png=a", "--csv=1", "45", "50" }, "Die Option „--csv“ nimmt keinen Wert.\n" },
        { { "--csv=1", "--summary" }, "Die Option „--csv“ nimmt keinen Wert.\n" },
        { { "-csv=1", "45", "50" }, "Die Option „-csv“ nimmt keinen Wert.\n" },
        { { "--csv", "45", "50", "-digits" }, "Der Option „-digits“ fehlt ihr Wert.\n" },
        { { "-versio\xee" },
            "Unbekannte Option „-versio\\xee“; tavendor-table --help zeigt die Optionen.\n" },
        { { "--x\xff\u202e=1", "45", "50" },
            "Unbekannte Option „--x\\xff\\u202e“; tavendor-table --help zeigt die Optionen.\n" },
        // The first fault from the left.
        { { "--frobnicate", "--csv=1" },
            "Unbekannte Option „--frobnicate“; tavendor-table --help zeigt die Optionen.\n" },
        { { "--csv=1", "--frobnicate" }, "Die Option „--csv“ nimmt keinen Wert.\n" },
        // Pictures are saved under the name given or not at all.
        { { "--png=a\xff", "45", "50" },
            "Der Dateiname „a\\xff“ für --png ist kein gültiges UTF-8.\n" },
        { { "--svg", "\xc0\xaf.svg", "45", "50" },
            "Der Dateiname „\\xc0\\xaf.svg“ für --svg ist kein gültiges UTF-8.\n" },
        { { "--png=", "45", "50" }, "--png braucht einen Dateinamen.\n" },
    };
    for (const BadOption &c : cases) {
        const Printed p = Print(c.args);
        EXPECT_EQ(p.status, TableBadArguments) << c.err;
        EXPECT_EQ(p.out, "") << c.err;
        EXPECT_EQ(p.err, c.err);
    }
    // A "--" before two valid numbers must change nothing in the table.
    EXPECT_EQ(Print({ "--", "45", "3" }).out, Print({ "45", "3" }).out);
}

// What reaches the pictures and the run: file names to the byte, and a value whatever it looks
// like.
TEST(TableTool, TakesValuesAsGiven)
{
    // What ParseRequest should hand on. A negative angle in degrees is no real expectation: it
    // marks the case in which parsing must fail.
    struct Taken
    {
        std::vector<std::string_view> args;
        std::string png;
        std::string svg;
        bool csv;
        int degrees;
    };
    // An option that needs a value takes the next argument, even one that looks like an option:
    // after --png, "--csv" is a file name and csv stays false. In "--png=a=b" the split is at the
    // first equals sign, which leaves "a=b". File names keep characters that error messages would
    // show as escapes.
    const std::vector<Taken> cases {
        { { "--png", "--", "--csv", "45", "50" }, "--", "", true, 45 },
        { { "--png", "--csv", "45", "50" }, "--csv", "", false, 45 },
        { { "--svg=-x", "--png", "-5", "7", "50" }, "-5", "-x", false, 7 },
        { { "--png=a=b", "--", "-png", "50" }, "a=b", "", false, -1 },
        { { "--png", "\u00e4 \u202e\ufeff.png", "45", "50" }, "\u00e4 \u202e\ufeff.png", "", false,
            45 },
        // The last of an option given twice counts.
        { { "--png", "a", "--png=b", "45", "50" }, "b", "", false, 45 },
    };
    for (const Taken &c : cases) {
        std::string error;
        // Calls the parser directly, so no picture files are written for these odd names.
        const std::optional<TableRequest> request = ParseRequest(c.args, error);
        // After "--" the text "-png" can only be the angle, and it is refused as a number rather
        // than as an option. There is no request to look at, so the checks below are skipped.
        if (c.degrees < 0) {
            EXPECT_FALSE(request) << c.png;
            EXPECT_EQ(error, "Winkel „-png“ ist keine ganze Zahl.\n");
            continue;
        }
        // The checks below read through the optional, so a failed parse has to stop the test here.
        ASSERT_TRUE(request) << error;
        EXPECT_EQ(request->png, c.png);
        EXPECT_EQ(request->svg, c.svg);
        EXPECT_EQ(request->csv, c.csv);
        EXPECT_EQ(request->degrees, c.degrees);
        EXPECT_EQ(request->speed, 50);
    }
}

TEST(TableTool, QuotesHostileArgumentsAsOnePrintableLine)
{
    // The arguments are owned strings because some are put together at run time; views of those
    // temporaries would dangle by the time the loop reads them.
    struct Hostile
    {
        std::string kind;
        std::vector<std::string> args;
        std::string err;
    };
    // Long enough to show that a message does not grow with its argument: 40 digits are quoted,
    // then an ellipsis.
    const std::string digits(100000, '7');
    // The limit of 40 characters counts escapes at their written length and never splits one. 39
    // letters and a line feed, shown as two characters, make 41, so the quote stops after the
    // letters. 35 letters and a byte-order mark, shown as six characters, also make 41. 39 letters
    // and an x make exactly 40 and appear whole.
    const std::vector<Hostile> cases {
        { "escape sequence", { "\x1b[2J45", "50" }, "Winkel „\\x1b[2J45“ ist keine ganze Zahl.\n" },
        { "newline", { "4\n5", "50" }, "Winkel „4\\n5“ ist keine ganze Zahl.\n" },
        { "carriage return", { "45", "50\r" }, "Geschwindigkeit „50\\r“ ist keine ganze Zahl.\n" },
        { "tab and bell", { "4\t\a", "50" }, "Winkel „4\\t\\x07“ ist keine ganze Zahl.\n" },
        { "delete and a C1 control", { "4\x7f\u0085", "50" },
            "Winkel „4\\x7f\\u0085“ ist keine ganze Zahl.\n" },
        { "right-to-left override", { "45", "\u202e05" },
            "Geschwindigkeit „\\u202e05“ ist keine ganze Zahl.\n" },
        { "backslash stays distinct from an escape", { "\\x1b", "50" },
            "Winkel „\\\\x1b“ ist keine ganze Zahl.\n" },
        { "invalid UTF-8", { "\xff\xfe", "50" }, "Winkel „\\xff\\xfe“ ist keine ganze Zahl.\n" },
        { "truncated sequence", { "4\xb5", "50" }, "Winkel „4\\xb5“ ist keine ganze Zahl.\n" },
        { "overlong and surrogate", { "\xc0\xaf\xed\xa0\x80", "50" },
            "Winkel „\\xc0\\xaf\\xed\\xa0\\x80“ ist keine ganze Zahl.\n" },
        { "valid UTF-8 stays as it is", { "45°", "50" }, "Winkel „45°“ ist keine ganze Zahl.\n" },
        { "byte-order mark before a line feed", { "\ufeff\n", "50" },
            "Winkel „\\ufeff\\n“ ist keine ganze Zahl.\n" },
        { "byte-order mark before a letter", { "\ufeffa", "50" },
            "Winkel „\\ufeffa“ ist keine ganze Zahl.\n" },
        { "a byte-order mark counts as its escape", { std::string(35, 'a') + "\ufeffb", "50" },
            "Winkel „" + std::string(35, 'a') + "…“ ist keine ganze Zahl.\n" },
        { "invisible characters", { "4\u200b\u2060\u00ad5", "50" },
            "Winkel „4\\u200b\\u2060\\u00ad5“ ist keine ganze Zahl.\n" },
        { "bidirectional marks and isolates", { "\u200f4\u2067\u061c5", "50" },
            "Winkel „\\u200f4\\u2067\\u061c5“ ist keine ganze Zahl.\n" },
        { "spaces that pass for a blank", { "4\u00a05\u3000", "50" },
            "Winkel „4\\u00a05\\u3000“ ist keine ganze Zahl.\n" },
        { "line separator and a variation selector", { "4\u2028\ufe0f", "50" },
            "Winkel „4\\u2028\\ufe0f“ ist keine ganze Zahl.\n" },
        { "private use, noncharacter, tag", { "\ue000\uffff\U000e0041", "50" },
            "Winkel „\\ue000\\uffff\\U000e0041“ ist keine ganze Zahl.\n" },
        { "100 000 digits", { digits, "50" },
            "Winkel „" + digits.substr(0, 40)
                + "…“ liegt außerhalb des darstellbaren Zahlenbereichs.\n" },
        { "escapes count towards the cut", { std::string(39, 'a') + "\n1", "50" },
            "Winkel „" + std::string(39, 'a') + "…“ ist keine ganze Zahl.\n" },
        { "exactly as long as shown", { std::string(39, 'a') + "x", "50" },
            "Winkel „" + std::string(39, 'a') + "x“ ist keine ganze Zahl.\n" },
    };
    for (const Hostile &c : cases) {
        // The views point into c.args, which lives in cases until the test ends.
        const std::vector<std::string_view> args(c.args.begin(), c.args.end());
        const Printed p = Print(args);
        EXPECT_EQ(p.status, TableBadArguments) << c.kind;
        EXPECT_EQ(p.out, "") << c.kind;
        EXPECT_EQ(p.err, c.err) << c.kind;
        // One line, nothing a terminal would act on, and valid UTF-8 throughout.
        EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << c.kind;
        // The last byte is left out because it is the line break counted above. The cast matters
        // where char is signed: the bytes of the German quotation marks would otherwise be
        // negative and count as control characters.
        EXPECT_TRUE(std::none_of(p.err.begin(), p.err.end() - 1, [](char ch) {
            return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f;
        })) << c.kind;
        // Counts bytes, not characters, and holds for the argument of 100 000 digits as well.
        EXPECT_LT(p.err.size(), 200u) << c.kind;
        QStringDecoder utf8(QStringDecoder::Utf8);
        utf8(QByteArrayView(p.err));
        EXPECT_FALSE(utf8.hasError()) << c.kind;
    }
}

// Formats numbers the German way, with a decimal comma and grouped thousands.
class GermanPunctuation : public std::numpunct<char>
{
protected:
    // Swaps the roles that point and comma have in the classic locale, so that a height formatted
    // through this locale would differ visibly from the expected -4.905 style.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with the value 3, not the digit '3': it stands for groups of three digits,
    // repeated to the left.
    std::string do_grouping() const override { return "\3"; }
};

TEST(TableTool, IgnoresTheLocale)
{
    // Scripts read the table back, so the output must not follow the user's number format.
    const std::locale german(std::locale::classic(), new GermanPunctuation);
    // A locale can reach the output in two ways: streams created inside the tool start with the
    // global one, and the streams passed in carry their own. Both are set to the German one here.
    // The global one is kept so that it can be put back, as later tests share it.
    const std::locale previous = std::locale::global(german);
    const Printed imbued = Print({ "45", "50" }, german);
    // With this punctuation "1.000" is a grouped way to write one thousand. Only the status is
    // compared, further down.
    const Printed bad = Print({ "1.000", "3" }, german);
    std::locale::global(previous);

    // Printed after the global locale has been restored, so it can serve as the reference.
    const Printed classic = Print({ "45", "50" });
    EXPECT_EQ(imbued.status, classic.status);
    EXPECT_EQ(imbued.out, classic.out);
    EXPECT_EQ(bad.status, TableBadArguments);
}

TEST(TableTool, ReportsAnOutputThatCannotBeWritten)
{
    std::ostream broken(nullptr); // every write fails
    std::ostringstream err;
    const std::vector<std::string_view> args { "45", "3" };
    // The throw itself is one that succeeds, so the failed status can come only from the write.
    // The message still arrives because err is a separate, working stream.
    EXPECT_EQ(RunTableTool(args, broken, err), TableRunFailed);
    EXPECT_EQ(err.str(), "Die Tabelle konnte nicht geschrieben werden.\n");
}

// For every angle and speed, the table is the textbook's path: worked out here in plain double
// arithmetic, apart from the tool's, from the launch 200 m above the ground at window point
// (100, 200), one pixel per metre, y downward, and g = 9.81 m/s². Each printed height lies within
// the rounding of plain doubles of the textbook's, and the run ends with the first point below
// the ground line (window y 400) or after step 500. Speed 0 divides by zero, and straight up has
// no height per metre of distance: both end at the first step.
class AllRunsTest : public testing::TestWithParam<int>
{
};

// Reads a whole field as a number. Characters left over, or no number at all, are recorded as a
// failure, but the value is still returned and the calling test goes on.
template <typename T> T ParseField(std::string_view field)
{
    T value {};
    bool whole = false;
    // The branch must be chosen at compile time: the other one is then not instantiated, and
    // from_chars is never asked for a double.
    if constexpr (std::is_floating_point_v<T>) {
        // The web build's C++ library has no std::from_chars for doubles; the tests run in
        // the C locale, where strtod reads the same.
        const std::string text(field);
        // strtod needs a terminating zero, which a view into a line does not have; hence the copy
        // above.
        char *end = nullptr;
        value = std::strtod(text.c_str(), &end);
        // For an empty text strtod stops where it began, which is also the end, so emptiness has
        // to be ruled out separately.
        whole = !text.empty() && end == text.c_str() + text.size();
    } else {
        const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
        // An empty field fails here through the error code, so it needs no check of its own.
        whole = ec == std::errc {} && end == field.data() + field.size();
    }
    EXPECT_TRUE(whole) << "field \"" << field << '"';
    return value;
}

struct Row
{
    int x;
    double height;
    int windowX;
    int windowY;
};

// Splits at the first three tabs; the fourth field takes the rest of the line. A fifth column
// would therefore stay in the last field, and ParseField reports it as not being a whole number.
Row ParseRow(std::string_view line)
{
    std::array<std::string_view, 4> fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // For the last field the end of the line stands in for the tab, so a result of npos can
        // only mean that a separator is absent.
        const std::size_t tab = i + 1 < fields.size() ? line.find('\t') : line.size();
        if (tab == std::string_view::npos) {
            ADD_FAILURE() << "line \"" << line << "\" has too few fields";
            // The row of zeros cannot pass for a real one, because the caller expects the step,
            // which is at least 1.
            return {};
        }
        fields[i] = line.substr(0, tab);
        // Skips the tab along with the field. After the last field there is no tab, and removing
        // one character more than the view holds would be undefined.
        line.remove_prefix(tab == line.size() ? tab : tab + 1);
    }
    return { ParseField<int>(fields[0]), ParseField<double>(fields[1]), ParseField<int>(fields[2]),
        ParseField<int>(fields[3]) };
}

// One test per angle, going through each speed from 0 to 100, so a failure names the angle in the
// test and the speed in the trace.
TEST_P(AllRunsTest, IsTheTextbooksPath)
{
    const int degrees = GetParam();
    const double angle = degrees * std::numbers::pi / 180;
    for (int speed = 0; speed <= 100; ++speed) {
        SCOPED_TRACE(std::to_string(degrees) + "° at " + std::to_string(speed) + " m/s");
        const Printed p = Print({ std::to_string(degrees), std::to_string(speed) });
        const std::vector<std::string> lines = Lines(p.out);
        ASSERT_FALSE(lines.empty());
        // Lines has dropped the line break, which Header includes, so it is added again.
        ASSERT_EQ(lines.front() + '\n', Header);

        // Speed 0 decides the message before the angle does: 90° at 0 m/s reports the division by
        // zero.
        if (speed == 0 || degrees == 90) {
            EXPECT_EQ(p.status, TableRunFailed);
            EXPECT_EQ(lines.size(), 1u);
            EXPECT_EQ(p.err,
                speed == 0 ? "Gleitkommadivision durch Null.\n"
                           : "Ungültige Gleitkommaoperation.\n");
            continue;
        }
        EXPECT_EQ(p.status, TableComplete);
        EXPECT_EQ(p.err, "");
        ASSERT_GE(lines.size(), 2u);
        // The header and at most 500 steps.
        ASSERT_LE(lines.size(), 501u);
        // The path is height = x · tan(angle) - g · x² / (2 · v² · cos²(angle)), with rise and
        // fall as its two factors. For 45° and 3 m/s they are 1 and 1.09. The cases that would
        // make the divisor zero or nearly zero have already been left above.
        const double rise = std::tan(angle);
        const double fall = 9.81 / (2.0 * speed * speed * std::cos(angle) * std::cos(angle));
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const Row row = ParseRow(lines[i]);
            const int x = static_cast<int>(i);
            ASSERT_EQ(row.x, x);
            ASSERT_EQ(row.windowX, 100 + x);
            const double height = x * rise - fall * x * x;
            // Scaled by the sum of the two terms rather than by the height: where they nearly
            // cancel, the height is small but keeps the rounding error of the large terms. At 45°
            // and 3 m/s, step 10, the terms are 10 and 109, which allows about 1.2e-7. The
            // constant keeps the bound above zero.
            const double slack = 1e-9 * (x * rise + fall * x * x) + 1e-9;
            ASSERT_NEAR(row.height, height, slack) << "step " << x;
            // Whole metres, cut toward zero; at a whole number either side will do.
            const int highest = 200 - static_cast<int>(std::trunc(height + slack));
            // Window y grows downward, so the lower height gives the larger y. For a height of
            // exactly -99 the two bounds are 298 and 299, and the tool's 299 lies within them.
            const int lowest = 200 - static_cast<int>(std::trunc(height - slack));
            ASSERT_GE(row.windowY, highest) << "step " << x;
            ASSERT_LE(row.windowY, lowest) << "step " << x;
            // Each row but the last must be on or above the ground line, or the run went on too
            // long. The last must be below it or be step 500, or the run stopped too soon.
            if (i + 1 < lines.size())
                ASSERT_LE(row.windowY, 400) << "step " << x << " should have ended the run";
            else
                EXPECT_TRUE(row.windowY > 400 || x == 500) << "the run ends early at " << x;
        }
    }
}

// The upper end of Range is exclusive, so this gives the angles 0 to 90. The names, such as
// Angle45, let a single angle be chosen with a test filter.
INSTANTIATE_TEST_SUITE_P(EveryAngle, AllRunsTest, testing::Range(0, 91),
    [](const testing::TestParamInfo<int> &info) { return "Angle" + std::to_string(info.param); });

// SHA-256 of the bytes tavendor-table prints for every throw: for each angle from 0 to 90, and
// within it each speed from 0 to 100, the plain table and its error line (empty, or the one
// after the points of a run the arithmetic ended), then the same for --csv with its default
// three decimals. Computed on Linux x86-64, where the real tool's streams give the same digest;
// the Windows build runs this test too, so the same digest there shows the same output to the
// byte. A deliberate change of a format changes it.
TEST(TableTool, EveryTableIsTheSameToTheByte)
{
    QCryptographicHash sha256(QCryptographicHash::Sha256);
    for (int degrees = 0; degrees <= 90; ++degrees) {
        for (int speed = 0; speed <= 100; ++speed) {
            const std::string degreesText = std::to_string(degrees);
            const std::string speedText = std::to_string(speed);
            // The order is part of the digest: the plain table comes before the CSV, and for both
            // the output comes before the error text. Elements of a braced list are evaluated from
            // left to right.
            for (const Printed &p :
                { Print({ degreesText, speedText }), Print({ "--csv", degreesText, speedText }) }) {
                sha256.addData(QByteArrayView(p.out));
                sha256.addData(QByteArrayView(p.err));
            }
        }
    }
    // A mismatch shows that some byte has changed but not in which throw; the tests of single runs
    // and of the textbook's path help to find it.
    EXPECT_EQ(sha256.result().toHex().toStdString(),
        "3c37153d383d70ce36dcbc3948a0ca1fa1fbe25e5bf835742b10446d924adbcb");
}

// Returns one field more than there are separators, so an empty field at the end is kept and a
// line without separators gives a single field. The fields are views into the line, which must
// outlive them.
std::vector<std::string_view> Fields(std::string_view line, char separator)
{
    std::vector<std::string_view> fields;
    for (std::size_t end; (end = line.find(separator)) != std::string_view::npos;) {
        fields.push_back(line.substr(0, end));
        line.remove_prefix(end + 1);
    }
    fields.push_back(line);
    return fields;
}

TEST(TableTool, CsvHoldsThePlainTableRounded)
{
    struct CsvCase
    {
        std::vector<std::string_view> options;
        std::string_view degrees;
        std::string_view speed;
        int digits;
    };
    // The decimals include both ends of the allowed range, 0 and 15, and --digits may come before
    // --csv. At 89° and 1 m/s the first step already falls about 16 046 m, so 15 decimals ask for
    // more digits than a double can hold.
    const std::vector<CsvCase> cases {
        { { "--csv" }, "45", "50", 3 },
        { { "--csv" }, "0", "1", 3 },
        { { "--csv", "--digits", "0" }, "45", "100", 0 },
        { { "--digits=6", "--csv" }, "30", "40", 6 },
        { { "--csv", "--digits", "15" }, "89", "1", 15 },
    };
    for (const CsvCase &c : cases) {
        SCOPED_TRACE(std::string(c.degrees) + "° at " + std::string(c.speed) + " m/s, "
            + std::to_string(c.digits) + " digits");
        std::vector<std::string_view> args = c.options;
        args.insert(args.end(), { c.degrees, c.speed });
        const Printed csv = Print(args);
        // The plain table of the same throw is the reference: it has the heights unrounded.
        const Printed plain = Print({ c.degrees, c.speed });
        ASSERT_EQ(csv.status, TableComplete);
        EXPECT_EQ(csv.err, "");

        const std::vector<std::string> csvLines = Lines(csv.out);
        const std::vector<std::string> plainLines = Lines(plain.out);
        ASSERT_EQ(csvLines.size(), plainLines.size());
        EXPECT_EQ(csvLines[0], "x;Höhe_m;Fenster_x;Fenster_y"); // no byte-order mark
        // The largest error that correct rounding can make: 0.0005 for three decimals.
        const double halfUnit = 0.5 * std::pow(10.0, -c.digits);
        for (std::size_t i = 1; i < csvLines.size(); ++i) {
            const std::vector<std::string_view> fields = Fields(csvLines[i], ';');
            const std::vector<std::string_view> expected = Fields(plainLines[i], '\t');
            ASSERT_EQ(fields.size(), 4u) << csvLines[i];
            EXPECT_EQ(fields[0], expected[0]);
            EXPECT_EQ(fields[2], expected[2]);
            EXPECT_EQ(fields[3], expected[3]);

            // A decimal comma and exactly the asked-for number of decimals, then the value.
            std::string height(fields[1]);
            const std::size_t comma = height.find(',');
            // Rounding to whole metres must drop the comma too, not leave it at the end.
            if (c.digits == 0) {
                EXPECT_EQ(comma, std::string::npos) << height;
            } else {
                // Has to stop the test, since the position is used below to count the decimals and
                // to overwrite the comma.
                ASSERT_NE(comma, std::string::npos) << height;
                EXPECT_EQ(height.size() - comma - 1, static_cast<std::size_t>(c.digits));
                // ParseField expects a decimal point.
                height[comma] = '.';
            }
            const double exact = ParseField<double>(expected[1]);
            const double rounded = ParseField<double>(height);
            // The first term allows half a unit of the last decimal, with a little room for a
            // height that lies exactly between two values. The second covers the precision of
            // double itself: for 15 decimals half a unit is 5e-16, far finer than a height in the
            // thousands can be stored.
            EXPECT_LE(std::abs(rounded - exact), halfUnit * (1 + 1e-9) + 1e-12 * std::abs(exact))
                << "line " << i << ": " << fields[1] << " for " << expected[1];
        }
    }
}

TEST(TableTool, CsvStartsWithAByteOrderMarkOnlyWhenAsked)
{
    // With --bom exactly the same CSV, three bytes later, whatever the run and the options.
    const std::vector<std::vector<std::string_view>> cases {
        { "--csv", "45", "50" }, { "--csv", "--digits", "1", "0", "1" },
        { "--csv", "90", "3" }, // only the header before the error
    };
    for (const std::vector<std::string_view> &args : cases) {
        const Printed plain = Print(args);
        std::vector<std::string_view> withBom = args;
        // Position 1 is just after --csv, so the new option cannot land between --digits and its
        // value and be taken for that value.
        withBom.insert(withBom.begin() + 1, "--bom");
        const Printed marked = Print(withBom);
        EXPECT_EQ(marked.status, plain.status) << args.back();
        // In the failing case the mark still comes first, directly before the header.
        EXPECT_EQ(marked.out, "\xef\xbb\xbf" + plain.out) << args.back();
        EXPECT_EQ(marked.err, plain.err) << args.back();
    }
}

TEST(TableTool, CsvReportsErrorsAsThePlainTableDoes)
{
    // At 90° the run has no points, so the CSV consists of its header alone, while the message and
    // the status match those of the plain table.
    const Printed p = Print({ "--csv", "90", "3" });
    EXPECT_EQ(p.status, TableRunFailed);
    EXPECT_EQ(p.out, "x;Höhe_m;Fenster_x;Fenster_y\n");
    EXPECT_EQ(p.err, "Ungültige Gleitkommaoperation.\n");
}

} // namespace
