// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "throw_figures.h"

#include "throw_path.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <string>

namespace {

// The farthest the window's path goes, in metres.
constexpr int LastMetre = 500;

struct Worked
{
    int degrees;
    int speed;
    ThrowFigures figures;
};

TEST(ThrowFigures, AgreeWithASecondFormula)
{
    // Worked out in double precision by another route: the landing distance as the root of the
    // path's equation x tan a - g x² / (2 (v cos a)²) = -200, the flight time as that distance
    // over v cos a (or the fall of a vertical throw), and the landing speed from the energy,
    // sqrt(v² + 2 g 200); the landing angle is acos(v cos a / landing speed).
    const Worked cases[] = {
        { 0, 1,
            { 0, 200, 6.385508568141009, 6.385508568141009, 62.64982043070834,
                89.08542095827333 } },
        { 0, 10,
            { 0, 200, 63.85508568141009, 6.385508568141009, 63.43500610861482,
                80.92996354281387 } },
        { 10, 10,
            { 1.7432219333622256, 200.15368853010727, 64.65236249340616, 6.564972939708844,
                63.43500610861482, 81.06889369902261 } },
        { 30, 40,
            { 70.62388613940375, 220.3873598369011, 302.8250853223411, 8.74180722641125,
                74.32361670424818, 62.219628995746724 } },
        { 45, 50,
            { 127.42099898063198, 263.71049949031595, 386.6593267284306, 10.936377277547926,
                80.14985963805552, 63.824928954483106 } },
        { 45, 100,
            { 509.6839959225279, 454.8419979612639, 1190.603502228939, 16.837676202610712, 118.0,
                53.18429677095042 } },
        { 60, 30,
            { 39.72593595341462, 234.40366972477062, 143.42001444384871, 9.561334296256579,
                69.45502141674135, 77.52772851329047 } },
        { 89, 1,
            { 0.0017787714935015872, 200.0509528753063, 0.11323545721777414, 6.488243190112115,
                62.64982043070834, 89.98403907246242 } },
        // Straight down: no horizontal speed, so no distance, and the fall of 200 m in
        // sqrt(400 / 9.81) s at sqrt(2 g 200) m/s.
        { 0, 0, { 0, 200, 0, 6.385508568141009, 62.6418390534633, 90 } },
        { 45, 0, { 0, 200, 0, 6.385508568141009, 62.6418390534633, 90 } },
        { 90, 0, { 0, 200, 0, 6.385508568141009, 62.6418390534633, 90 } },
        // Straight up 127.42 m and back down past the launch point.
        { 90, 50, { 0, 327.420998980632, 0, 13.267060105816055, 80.14985963805552, 90 } },
    };
    for (const Worked &c : cases) {
        SCOPED_TRACE(std::to_string(c.degrees) + "° at " + std::to_string(c.speed) + " m/s");
        const ThrowFigures f = TextbookFigures(c.degrees, c.speed);
        constexpr double tolerance = 1e-9;
        EXPECT_NEAR(f.apexDistance, c.figures.apexDistance, tolerance);
        EXPECT_NEAR(f.apexHeight, c.figures.apexHeight, tolerance);
        EXPECT_NEAR(f.landingDistance, c.figures.landingDistance, tolerance);
        EXPECT_NEAR(f.flightTime, c.figures.flightTime, tolerance);
        EXPECT_NEAR(f.landingSpeed, c.figures.landingSpeed, tolerance);
        EXPECT_NEAR(f.landingAngle, c.figures.landingAngle, tolerance);
    }
}

TEST(ThrowFigures, LandingDistanceLiesBetweenTheStepsOfThePath)
{
    // The path never turns back up, so the last step above the ground is the one before the
    // first at or below it. Beyond the last step the path says only that it is still above.
    for (int degrees = 0; degrees <= 89; ++degrees) {
        const double angle = LaunchAngle(degrees);
        for (int speed = 1; speed <= 100; ++speed) {
            SCOPED_TRACE(std::to_string(degrees) + "° at " + std::to_string(speed) + " m/s");
            const double distance = TextbookFigures(degrees, speed).landingDistance;
            const auto above
                = [&](int x) { return x == 0 || ThrowHeight(angle, speed, x) > -LaunchHeight; };
            const int last = static_cast<int>(std::floor(distance));
            if (last >= LastMetre) {
                EXPECT_TRUE(above(LastMetre));
                continue;
            }
            EXPECT_TRUE(above(last)) << "distance " << distance;
            EXPECT_FALSE(above(last + 1)) << "distance " << distance;
        }
    }
}

TEST(ThrowFigures, LeaveTheFloatingPointFlagsAlone)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    for (const int degrees : { 0, 33, 45, 90 }) {
        for (const int speed : { 0, 7, 100 })
            TextbookFigures(degrees, speed);
    }
    const int raised = std::fetestexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(raised, 0) << "raised flags 0x" << std::hex << raised;
}

} // namespace
