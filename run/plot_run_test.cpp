// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The points of whole runs, as the Start button steps them, and the window point of a height.
#include "plot_geometry.h"
#include "plot_run.h"
#include "throw_run.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

void PrintTo(const ThrowPoint &p, std::ostream *os)
{
    *os << '(' << p.x << ',' << p.y << (p.endsRun ? ", ends run)" : ")");
}

namespace {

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

TEST_P(RunTest, StepsThroughTheExpectedPoints)
{
    const RunCase &c = GetParam();
    const ThrowRun run = ComputeRun(c.degrees, c.speed);
    std::vector<ThrowPoint> points;
    for (const RunPoint &p : run.points)
        points.push_back(p.point);

    ASSERT_EQ(points.size(), c.count);
    ASSERT_GE(points.size(), c.head.size());
    ASSERT_GE(points.size(), c.tail.size());
    for (std::size_t i = 0; i < c.head.size(); ++i)
        EXPECT_EQ(points[i], c.head[i]) << "point " << i + 1;
    const std::size_t tailStart = points.size() - c.tail.size();
    for (std::size_t i = 0; i < c.tail.size(); ++i)
        EXPECT_EQ(points[tailStart + i], c.tail[i]) << "point " << tailStart + i + 1;

    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto x = static_cast<std::int32_t>(i) + 1;
        EXPECT_EQ(run.points[i].x, x) << "point " << i + 1;
        EXPECT_EQ(points[i].x, PlotOriginX + x) << "point " << i + 1;
        EXPECT_EQ(PlotPoint(x, run.points[i].height), points[i]) << "point " << i + 1;
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        EXPECT_FALSE(points[i].endsRun) << "point " << i + 1;
    EXPECT_EQ(points.back().endsRun, c.count < StepCount);

    EXPECT_EQ(run.outcome.pointCount, static_cast<std::int32_t>(c.count));
    EXPECT_EQ(run.outcome.belowGround, c.count < StepCount);
    EXPECT_EQ(run.outcome.error, "");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunTest, testing::ValuesIn(RunCases()), [](const testing::TestParamInfo<RunCase> &info) {
        return "Angle" + std::to_string(info.param.degrees) + "Speed"
            + std::to_string(info.param.speed);
    });

// The window may change the speed while a run is in progress, so a step must not remember
// earlier ones: the known points of the runs above, visited in turn so that angle and speed
// change at every call, forward and backward.
TEST(PlotPoint, DependsOnlyOnTheStepItself)
{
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
}

TEST(PlotPoint, TruncatesTowardZero)
{
    struct PlotCase
    {
        double height;
        std::int32_t y;
        bool endsRun;
    };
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

// The two errors end a run at their step, before its point, and are noted in its outcome.
TEST(PlotRun, ErrorsEndTheRunAtTheirStep)
{
    for (const std::int32_t speed : { 1, 50, 100 }) {
        TPlotRun run(nullptr, 90);
        EXPECT_THROW(run.Step(speed), EInvalidOp) << speed << " m/s";
        EXPECT_FALSE(run.StepsLeft());
        EXPECT_EQ(run.Outcome().pointCount, 0);
        EXPECT_EQ(run.Outcome().error, "Ungültige Gleitkommaoperation");
    }

    // The speed scroll bar moved to 0 after three steps.
    TPlotRun run(nullptr, 45);
    for (int x = 1; x <= 3; ++x)
        run.Step(50);
    EXPECT_THROW(run.Step(0), EZeroDivide);
    EXPECT_FALSE(run.StepsLeft());
    EXPECT_EQ(run.Outcome().pointCount, 3);
    EXPECT_EQ(run.Outcome().error, "Gleitkommadivision durch Null");

    const ThrowRun computed = ComputeRun(45, 0);
    EXPECT_TRUE(computed.points.empty());
    EXPECT_EQ(computed.outcome.error, "Gleitkommadivision durch Null");
}

} // namespace
