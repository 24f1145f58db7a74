// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "throw_path.h"

#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numbers>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The farthest the window's path goes, in metres.
constexpr std::int32_t LastMetre = 500;

TEST(ThrowHeight, ExactValues)
{
    // -4.905 is the double nearest g/2; -99 comes out exact only with the 64-bit intermediates.
    EXPECT_EQ(ThrowHeight(LaunchAngle(0), 1, 1), -4.905);
    EXPECT_EQ(ThrowHeight(LaunchAngle(45), 3, 10), -99.0);

    const double far = ThrowHeight(LaunchAngle(45), 100, LastMetre);
    EXPECT_GT(far, 254.0);
    EXPECT_LT(far, 255.0);
}

// The window may change the speed while a run is in progress, and the table tool goes from
// angle to angle, so a step must not depend on earlier calls: mixing angles and speeds gives,
// step by step, the same heights as runs at one angle and speed.
TEST(ThrowHeight, DependsOnlyOnTheStepItself)
{
    constexpr std::array degrees { 0, 30, 45, 89 };
    constexpr std::array speeds { 10, 50, 100, 3, 1 };
    std::vector<std::vector<std::vector<double>>> constant;
    for (const std::int32_t degree : degrees) {
        const double angle = LaunchAngle(degree);
        auto &runs = constant.emplace_back();
        for (const std::int32_t speed : speeds) {
            auto &heights = runs.emplace_back();
            for (std::int32_t x = 1; x <= LastMetre; ++x)
                heights.push_back(ThrowHeight(angle, speed, x));
        }
    }

    for (std::int32_t x = LastMetre; x >= 1; --x) {
        for (std::size_t i = 0; i < degrees.size() * speeds.size(); ++i) {
            const std::size_t mixed = i + static_cast<std::size_t>(x);
            const std::size_t degree = mixed % degrees.size(), speed = mixed % speeds.size();
            EXPECT_EQ(ThrowHeight(LaunchAngle(degrees[degree]), speeds[speed], x),
                constant[degree][speed][x - 1])
                << degrees[degree] << "° at " << speeds[speed] << " m/s, step " << x;
        }
    }
}

TEST(ThrowHeight, ZeroSpeedDividesByZero)
{
    for (std::int32_t degrees = 0; degrees <= 90; ++degrees) {
        const double angle = LaunchAngle(degrees);
        for (const std::int32_t x : { 1, 2, LastMetre }) {
            try {
                ThrowHeight(angle, 0, x);
                ADD_FAILURE() << degrees << "°, step " << x << ": no exception";
            } catch (const EZeroDivide &e) {
                EXPECT_STREQ(e.what(), "Gleitkommadivision durch Null");
            }
        }
    }
}

TEST(ThrowHeight, StraightUpHasNoWholeMetres)
{
    // cos of the double just below pi/2 is tiny but not zero, so the height is finite but far
    // outside any integer.
    const double angle = LaunchAngle(90);
    for (std::int32_t speed = 1; speed <= 100; ++speed) {
        const double height = ThrowHeight(angle, speed, 1);
        EXPECT_TRUE(std::isfinite(height)) << speed << " m/s";
        EXPECT_LT(height, -0x1p63) << speed << " m/s";
        try {
            WholeMetres(height);
            ADD_FAILURE() << speed << " m/s: no exception";
        } catch (const EInvalidOp &e) {
            EXPECT_STREQ(e.what(), "Ungültige Gleitkommaoperation");
        }
    }
}

TEST(LaunchAngle, Values)
{
    EXPECT_EQ(LaunchAngle(0), 0.0);
    EXPECT_EQ(LaunchAngle(45), std::numbers::pi / 4);
    EXPECT_EQ(LaunchAngle(45), 0x1.921fb54442d18p-1);
    // The double nearest pi/2 lies below it; its cosine is positive, which keeps angle 90 away
    // from a division by zero.
    EXPECT_EQ(LaunchAngle(90), std::numbers::pi / 2);
    EXPECT_EQ(LaunchAngle(90), 0x1.921fb54442d18p+0);
}

TEST(WholeMetres, TruncatesTowardZero)
{
    constexpr std::array<std::pair<double, std::int64_t>, 8> cases { {
        { 0.0, 0 },
        { 0.99, 0 },
        { -0.99, 0 },
        { -4.905, -4 },
        { -200.9, -200 },
        { -201.0, -201 },
        { 200.5, 200 },
        { -0x1.fffffffffffffp62, -0x7ffffffffffffc00 },
    } };
    for (const auto &[height, metres] : cases)
        EXPECT_EQ(WholeMetres(height), metres) << "height " << height;
}

TEST(WholeMetres, RejectsHeightsOutsideTheIntegers)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const double height : { std::numeric_limits<double>::quiet_NaN(), inf, -inf, 0x1p63,
             -std::nextafter(0x1p63, inf), 1e300 }) {
        std::feclearexcept(FE_ALL_EXCEPT);
        try {
            WholeMetres(height);
            ADD_FAILURE() << "height " << height << ": no exception";
        } catch (const EInvalidOp &e) {
            EXPECT_STREQ(e.what(), "Ungültige Gleitkommaoperation");
        }
        // The error is the exception alone, not a flag left in the environment.
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << "height " << height;
    }
}

TEST(WholeMetres, AcceptsTheEdgesOfTheIntegers)
{
    for (const double height : { -0x1p63, std::nextafter(0x1p63, 0.0) })
        EXPECT_NO_THROW(WholeMetres(height)) << "height " << height;
}

// The floating-point environment belongs to the caller; the window and the tools share it.

// Restores the caller's rounding mode however the test ends.
class RoundingModeGuard
{
public:
    explicit RoundingModeGuard(int mode)
        : m_saved(std::fegetround())
        , m_set(std::fesetround(mode) == 0 && std::fegetround() == mode)
    { }
    ~RoundingModeGuard() { std::fesetround(m_saved); }
    RoundingModeGuard(const RoundingModeGuard &) = delete;
    RoundingModeGuard &operator=(const RoundingModeGuard &) = delete;

    bool isSet() const { return m_set; }

private:
    int m_saved;
    bool m_set;
};

struct Outcome
{
    std::vector<double> heights;
    std::vector<std::int64_t> metres;
    std::string error;
    friend bool operator==(const Outcome &, const Outcome &) = default;
};

// Every metre of a throw as far as the window's path goes, errors included.
Outcome RunWithErrors(std::int32_t degrees, std::int32_t speed)
{
    Outcome outcome;
    try {
        const double angle = LaunchAngle(degrees);
        for (std::int32_t x = 1; x <= LastMetre; ++x) {
            outcome.heights.push_back(ThrowHeight(angle, speed, x));
            outcome.metres.push_back(WholeMetres(outcome.heights.back()));
        }
    } catch (const std::runtime_error &e) {
        outcome.error = e.what();
    }
    return outcome;
}

// WebAssembly has no exception flags and one rounding mode: there, nothing can change them.
constexpr bool HasFlags = FE_ALL_EXCEPT != 0;
#ifdef FE_INEXACT
constexpr int InexactFlag = FE_INEXACT;
#else
constexpr int InexactFlag = 0;
#endif

TEST(FloatingPointEnvironment, SweepRaisesNoFlags)
{
    if (!HasFlags)
        GTEST_SKIP() << "no floating-point exception flags on this platform";
    const int roundingBefore = std::fegetround();
#ifdef __GLIBC__
    const int enabledBefore = fegetexcept();
#endif

    // Nothing but plain bookkeeping between clearing and testing the flags.
    struct Summary
    {
        std::size_t metres;
        std::string error;
    };
    std::vector<Summary> summaries;
    summaries.reserve(91 * 101);
    std::feclearexcept(FE_ALL_EXCEPT);
    for (std::int32_t degrees = 0; degrees <= 90; ++degrees) {
        for (std::int32_t speed = 0; speed <= 100; ++speed) {
            Outcome o = RunWithErrors(degrees, speed);
            summaries.push_back({ o.metres.size(), std::move(o.error) });
        }
    }
    const int raised = std::fetestexcept(FE_ALL_EXCEPT);

    EXPECT_EQ(raised, 0) << "raised flags 0x" << std::hex << raised;
    EXPECT_EQ(std::fegetround(), roundingBefore);
#ifdef __GLIBC__
    EXPECT_EQ(fegetexcept(), enabledBefore);
#endif

    // The sweep meets the error cases exactly where expected, and nowhere else.
    for (std::int32_t degrees = 0; degrees <= 90; ++degrees) {
        for (std::int32_t speed = 0; speed <= 100; ++speed) {
            SCOPED_TRACE(std::to_string(degrees) + "° at " + std::to_string(speed) + " m/s");
            const Summary &s = summaries[static_cast<std::size_t>(degrees * 101 + speed)];
            if (speed == 0) {
                EXPECT_EQ(s.error, "Gleitkommadivision durch Null");
                EXPECT_EQ(s.metres, 0u);
            } else if (degrees == 90) {
                EXPECT_EQ(s.error, "Ungültige Gleitkommaoperation");
                EXPECT_EQ(s.metres, 0u);
            } else {
                EXPECT_EQ(s.error, "");
                EXPECT_EQ(s.metres, std::size_t { LastMetre });
            }
        }
    }
}

TEST(FloatingPointEnvironment, KeepsTheCallersFlags)
{
    if (!HasFlags)
        GTEST_SKIP() << "no floating-point exception flags on this platform";
    // Flags the caller has raised stay raised: nothing clears them behind its back.
    constexpr int callerFlags = FE_ALL_EXCEPT & ~InexactFlag;
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(callerFlags);
    for (const std::int32_t speed : { 0, 3, 50 }) {
        for (const std::int32_t degrees : { 0, 45, 90 })
            RunWithErrors(degrees, speed);
    }
    const int raised = std::fetestexcept(FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(raised & callerFlags, callerFlags) << "raised flags 0x" << std::hex << raised;
}

TEST(FloatingPointEnvironment, IgnoresTheCallersRoundingMode)
{
    // The throws whose points are known, among them 45° at 3 m/s, which is exact only at 64 bits,
    // and the two that fail.
    const std::vector<std::pair<std::int32_t, std::int32_t>> runs { { 0, 1 }, { 45, 50 },
        { 45, 100 }, { 45, 3 }, { 30, 40 }, { 60, 30 }, { 10, 10 }, { 89, 1 }, { 45, 0 },
        { 90, 1 } };

    std::vector<Outcome> nearest;
    for (const auto &[degrees, speed] : runs)
        nearest.push_back(RunWithErrors(degrees, speed));

    struct Mode
    {
        int mode;
        const char *name;
    };
    const std::vector<Mode> modes {
#ifdef FE_UPWARD
        { FE_UPWARD, "upward" },
#endif
#ifdef FE_DOWNWARD
        { FE_DOWNWARD, "downward" },
#endif
#ifdef FE_TOWARDZERO
        { FE_TOWARDZERO, "toward zero" },
#endif
    };
    for (const Mode &m : modes) {
        std::vector<Outcome> other;
        int roundingAfter = 0;
        {
            const RoundingModeGuard guard(m.mode);
            if (!guard.isSet())
                GTEST_SKIP() << "no rounding " << m.name << " on this platform";
            for (const auto &[degrees, speed] : runs)
                other.push_back(RunWithErrors(degrees, speed));
            roundingAfter = std::fegetround();
        }
        EXPECT_EQ(roundingAfter, m.mode) << m.name;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_TRUE(other[i] == nearest[i])
                << m.name << ": " << runs[i].first << "° at " << runs[i].second << " m/s";
        }
    }
}

} // namespace
