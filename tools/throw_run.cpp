// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "throw_run.h"

// Steps metre by metre until a point ends the run or StepCount is reached; an arithmetic exception
// becomes the run's error, with earlier points kept.
ThrowRun ComputeRun(std::int32_t degrees, std::int32_t speed)
{
    ThrowRun run;
    try {
        const double angle = LaunchAngle(degrees);
        for (std::int32_t x = 1; x <= StepCount; ++x) {
            const double height = ThrowHeight(angle, speed, x);
            run.points.push_back({ x, height, PlotPoint(x, height) });
            // Tested after the push, so the ending point is kept: 0 degrees at 1 m/s gives seven
            // points.
            if (run.points.back().point.endsRun)
                break;
        }
    } catch (const EZeroDivide &e) {
        run.error = e.what();
    } catch (const EInvalidOp &e) {
        run.error = e.what();
    }
    return run;
}
