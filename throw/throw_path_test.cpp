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

void PrintTo(const ThrowPoint &p, std::ostream *os)
{
    *os << '(' << p.x << ',' << p.y << (p.endsRun ? ", ends run)" : ")");
}

namespace {

// The points the Start button draws: steps 1 ... StepCount at one speed, the point that ends the
// run included.
std::vector<ThrowPoint> DrawRun(std::int32_t degrees, std::int32_t speed)
{
    const double angle = LaunchAngle(degrees);
    std::vector<ThrowPoint> points;
    for (std::int32_t x = 1; x <= StepCount; ++x) {
        points.push_back(PlotPoint(x, ThrowHeight(angle, speed, x)));
        if (points.back().endsRun)
            break;
    }
    return points;
}

ThrowPoint P(std::int32_t x, std::int32_t y)
{
    return { x, y, y > GroundY };
}

struct RunCase
{
    std::int32_t degrees;
    std::int32_t speed;
    std::size_t count;
    std::vector<ThrowPoint> head; // the first points of the run
    std::vector<ThrowPoint> tail; // its last points
};

void PrintTo(const RunCase &c, std::ostream *os)
{
    *os << c.degrees << "° at " << c.speed << " m/s";
}

const std::vector<RunCase> &RunCases()
{
    static const std::vector<RunCase> cases {
        // Straight ahead: the height at step 1 is -4.905, truncated to -4.
        { 0, 1, 7,
            { P(101, 204), P(102, 219), P(103, 244), P(104, 278), P(105, 322), P(106, 376),
                P(107, 440) },
            {} },
        // (487,400) lies on the ground line and does not end the run.
        { 45, 50, 388, { P(101, 200), P(102, 199), P(103, 198) },
            { P(486, 398), P(487, 400), P(488, 402) } },
        // Never comes down within the window: all 500 steps.
        { 45, 100, 500, { P(101, 200) }, { P(600, -54) } },
        // Step 10 gives exactly -99; plain double arithmetic gives -98.99999999999999 and y 298.
        { 45, 3, 15,
            { P(101, 200), P(102, 202), P(103, 206), P(104, 213), P(105, 222), P(106, 233),
                P(107, 246), P(108, 261), P(109, 279), P(110, 299), P(111, 320), P(112, 344),
                P(113, 371), P(114, 399), P(115, 430) },
            {} },
        { 30, 40, 304, {}, { P(404, 402) } },
        { 60, 30, 144, {}, { P(244, 402) } },
        { 10, 10, 65, {}, { P(165, 402) } },
        // Nearly straight up and slow: the first point is already far below the ground.
        { 89, 1, 1, { P(101, 16246) }, {} },
    };
    return cases;
}

class RunTest : public testing::TestWithParam<RunCase>
{
};

TEST_P(RunTest, DrawsTheExpectedPoints)
{
    const RunCase &c = GetParam();
    const std::vector<ThrowPoint> points = DrawRun(c.degrees, c.speed);

    ASSERT_EQ(points.size(), c.count);
    ASSERT_GE(points.size(), c.head.size());
    ASSERT_GE(points.size(), c.tail.size());
    for (std::size_t i = 0; i < c.head.size(); ++i)
        EXPECT_EQ(points[i], c.head[i]) << "point " << i + 1;
    const std::size_t tailStart = points.size() - c.tail.size();
    for (std::size_t i = 0; i < c.tail.size(); ++i)
        EXPECT_EQ(points[tailStart + i], c.tail[i]) << "point " << tailStart + i + 1;

    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(points[i].x, PlotOriginX + static_cast<std::int32_t>(i) + 1) << "point " << i + 1;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        EXPECT_FALSE(points[i].endsRun) << "point " << i + 1;
    EXPECT_EQ(points.back().endsRun, c.count < StepCount);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunTest, testing::ValuesIn(RunCases()), [](const testing::TestParamInfo<RunCase> &info) {
        return "Angle" + std::to_string(info.param.degrees) + "Speed"
            + std::to_string(info.param.speed);
    });

TEST(ThrowHeight, ExactValues)
{
    // -4.905 is the double nearest g/2; -99 comes out exact only with the 64-bit intermediates.
    EXPECT_EQ(ThrowHeight(LaunchAngle(0), 1, 1), -4.905);
    EXPECT_EQ(ThrowHeight(LaunchAngle(45), 3, 10), -99.0);

    const double far = ThrowHeight(LaunchAngle(45), 100, StepCount);
    EXPECT_GT(far, 254.0);
    EXPECT_LT(far, 255.0);
}

// The window may change the speed while a run is in progress, so a step must not remember earlier
// calls.
TEST(ThrowHeight, DependsOnlyOnTheStepItself)
{
    // The known points of the runs above, visited in turn so that angle and speed change at every
    // call, forward and backward.
    struct KnownPoint
    {
        std::int32_t degrees;
        std::int32_t speed;
        ThrowPoint point;
    };
    std::vector<KnownPoint> known;
    for (std::size_t i = 0;; ++i) {
        bool any = false;
        for (const RunCase &c : RunCases()) {
            const std::size_t n = c.head.size() + c.tail.size();
            if (i < n) {
                known.push_back({ c.degrees, c.speed,
                    i < c.head.size() ? c.head[i] : c.tail[i - c.head.size()] });
                any = true;
            }
        }
        if (!any)
            break;
    }
    for (const bool backward : { false, true }) {
        for (std::size_t i = 0; i < known.size(); ++i) {
            const KnownPoint &k = known[backward ? known.size() - 1 - i : i];
            const std::int32_t x = k.point.x - PlotOriginX;
            EXPECT_EQ(PlotPoint(x, ThrowHeight(LaunchAngle(k.degrees), k.speed, x)), k.point)
                << k.degrees << "° at " << k.speed << " m/s, step " << x;
        }
    }

    // Mixing speeds gives, step by step, the same heights as constant-speed runs.
    constexpr std::array speeds { 10, 50, 100, 3, 1 };
    for (const std::int32_t degrees : { 0, 30, 45, 89 }) {
        const double angle = LaunchAngle(degrees);
        std::vector<std::vector<double>> constant;
        for (const std::int32_t speed : speeds) {
            std::vector<double> heights;
            for (std::int32_t x = 1; x <= StepCount; ++x)
                heights.push_back(ThrowHeight(angle, speed, x));
            constant.push_back(std::move(heights));
        }

        for (std::int32_t x = StepCount; x >= 1; --x) {
            for (std::size_t i = 0; i < speeds.size(); ++i) {
                const std::size_t mixed = (i + static_cast<std::size_t>(x)) % speeds.size();
                EXPECT_EQ(ThrowHeight(angle, speeds[mixed], x), constant[mixed][x - 1])
                    << degrees << "° at " << speeds[mixed] << " m/s, step " << x;
            }
        }
    }
}

TEST(ThrowHeight, ZeroSpeedDividesByZero)
{
    for (std::int32_t degrees = 0; degrees <= 90; ++degrees) {
        const double angle = LaunchAngle(degrees);
        for (const std::int32_t x : { 1, 2, StepCount }) {
            try {
                ThrowHeight(angle, 0, x);
                ADD_FAILURE() << degrees << "°, step " << x << ": no exception";
            } catch (const EZeroDivide &e) {
                EXPECT_STREQ(e.what(), "Gleitkommadivision durch Null");
            }
        }
    }
}

TEST(ThrowHeight, StraightUpDoesNotFitTheWindow)
{
    // cos of the double just below pi/2 is tiny but not zero, so the height is finite but far
    // outside any integer.
    const double angle = LaunchAngle(90);
    for (std::int32_t speed = 1; speed <= 100; ++speed) {
        const double height = ThrowHeight(angle, speed, 1);
        EXPECT_TRUE(std::isfinite(height)) << speed << " m/s";
        EXPECT_LT(height, -0x1p63) << speed << " m/s";
        try {
            PlotPoint(1, height);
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

struct PlotCase
{
    double height;
    std::int32_t y;
    bool endsRun;
};

TEST(PlotPoint, TruncatesTowardZero)
{
    constexpr std::array cases {
        PlotCase { 0.0, 200, false },
        PlotCase { 0.99, 200, false },
        PlotCase { -0.99, 200, false },
        PlotCase { -4.905, 204, false },
        PlotCase { -200.9, 400, false },
        PlotCase { -201.0, 401, true },
        PlotCase { 200.5, 0, false },
        PlotCase { 201.0, -1, false },
    };
    for (const PlotCase &c : cases) {
        for (const std::int32_t x : { 1, StepCount }) {
            const ThrowPoint p = PlotPoint(x, c.height);
            EXPECT_EQ(p, (ThrowPoint { PlotOriginX + x, c.y, c.endsRun })) << "height " << c.height;
        }
    }
}

TEST(PlotPoint, RejectsHeightsOutsideTheIntegers)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const double height : { std::numeric_limits<double>::quiet_NaN(), inf, -inf, 0x1p63,
             -std::nextafter(0x1p63, inf), 1e300 }) {
        std::feclearexcept(FE_ALL_EXCEPT);
        try {
            PlotPoint(1, height);
            ADD_FAILURE() << "height " << height << ": no exception";
        } catch (const EInvalidOp &e) {
            EXPECT_STREQ(e.what(), "Ungültige Gleitkommaoperation");
        }
        // The error is the exception alone, not a flag left in the environment.
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << "height " << height;
    }
}

TEST(PlotPoint, AcceptsTheEdgesOfTheIntegers)
{
    for (const double height : { -0x1p63, std::nextafter(0x1p63, 0.0) })
        EXPECT_NO_THROW(PlotPoint(1, height)) << "height " << height;
}

// The floating-point environment belongs to the caller; the window and the tools share it.

// Restores the caller's rounding mode however the test ends.
class RoundingModeGuard
{
public:
    explicit RoundingModeGuard(int mode)
        : m_saved(std::fegetround())
        , m_set(std::fesetround(mode) == 0)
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
    std::vector<ThrowPoint> points;
    std::string error;
    friend bool operator==(const Outcome &, const Outcome &) = default;
};

// A whole run as the window would see it, errors included.
Outcome RunWithErrors(std::int32_t degrees, std::int32_t speed)
{
    Outcome outcome;
    try {
        const double angle = LaunchAngle(degrees);
        for (std::int32_t x = 1; x <= StepCount; ++x) {
            outcome.heights.push_back(ThrowHeight(angle, speed, x));
            outcome.points.push_back(PlotPoint(x, outcome.heights.back()));
            if (outcome.points.back().endsRun)
                break;
        }
    } catch (const std::runtime_error &e) {
        outcome.error = e.what();
    }
    return outcome;
}

TEST(FloatingPointEnvironment, SweepRaisesNoFlags)
{
    const int roundingBefore = std::fegetround();
#ifdef __GLIBC__
    const int enabledBefore = fegetexcept();
#endif

    // Nothing but plain bookkeeping between clearing and testing the flags.
    struct Summary
    {
        std::size_t points;
        bool ended;
        std::string error;
    };
    std::vector<Summary> summaries;
    summaries.reserve(91 * 101);
    std::feclearexcept(FE_ALL_EXCEPT);
    for (std::int32_t degrees = 0; degrees <= 90; ++degrees) {
        for (std::int32_t speed = 0; speed <= 100; ++speed) {
            Outcome o = RunWithErrors(degrees, speed);
            const bool ended = !o.points.empty() && o.points.back().endsRun;
            summaries.push_back({ o.points.size(), ended, std::move(o.error) });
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
                EXPECT_EQ(s.points, 0u);
            } else if (degrees == 90) {
                EXPECT_EQ(s.error, "Ungültige Gleitkommaoperation");
                EXPECT_EQ(s.points, 0u);
            } else {
                EXPECT_EQ(s.error, "");
                EXPECT_TRUE(s.ended || s.points == StepCount) << s.points << " points";
            }
        }
    }
}

TEST(FloatingPointEnvironment, KeepsTheCallersFlags)
{
    // Flags the caller has raised stay raised: nothing clears them behind its back.
    constexpr int callerFlags = FE_ALL_EXCEPT & ~FE_INEXACT;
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
    std::vector<std::pair<std::int32_t, std::int32_t>> runs;
    for (const RunCase &c : RunCases())
        runs.emplace_back(c.degrees, c.speed);
    runs.emplace_back(45, 0);
    runs.emplace_back(90, 1);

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
            ASSERT_TRUE(guard.isSet()) << m.name;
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
