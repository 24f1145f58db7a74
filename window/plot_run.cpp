// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plot_run.h"

#include "canvas.h"

// Draws the axes once, then adds one segment per Step call, relying on the canvas pen staying
// where the last segment ended.
TPlotRun::TPlotRun(TCanvas &canvas, std::int32_t degrees)
    : canvas(canvas)
    , angle(LaunchAngle(degrees))
{
    outcome.degrees = degrees;
    canvas.MoveTo(PlotOriginX, AxisTopY);
    canvas.LineTo(PlotOriginX, GroundY);
    canvas.LineTo(AxisRightX, GroundY);
    // Otherwise the first segment would start at the right end of the ground line.
    canvas.MoveTo(PlotOriginX, LaunchY);
}

ThrowPoint TPlotRun::Step(std::int32_t x, std::int32_t speed)
{
    // Later speeds are compared with step 1's, so a run has to begin there.
    if (x == 1)
        outcome.speed = speed;
    else if (speed != outcome.speed)
        outcome.speedChanged = true;
    ThrowPoint point;
    try {
        point = PlotPoint(x, ThrowHeight(angle, speed, x));
    } catch (const std::runtime_error &error) {
        // Noted on its way to whoever reports it.
        outcome.error = error.what();
        throw;
    }
    canvas.LineTo(point.x, point.y);
    ++outcome.points;
    // Nothing here refuses further steps; stopping is up to the caller.
    outcome.belowGround = point.endsRun;
    return point;
}
