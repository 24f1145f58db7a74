// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plot_run.h"

#include "canvas.h"

// Steps a throw metre by metre: the constructor fixes the angle and draws the axes, then a driver
// calls Step for as long as StepsLeft holds, and the outcome gathers what happened. A null canvas
// skips the drawing alone, so the points come out the same.
TPlotRun::TPlotRun(TCanvas *canvas, std::int32_t degrees)
    : canvas(canvas)
    , angle(LaunchAngle(degrees))
{
    outcome.degrees = degrees;
    if (canvas) {
        canvas->MoveTo(PlotOriginX, AxisTopY);
        canvas->LineTo(PlotOriginX, GroundY);
        canvas->LineTo(AxisRightX, GroundY);
        canvas->MoveTo(PlotOriginX, LaunchY);
    }
}

bool TPlotRun::StepsLeft() const
{
    return x < StepCount && !outcome.belowGround && outcome.error.empty();
}

RunPoint TPlotRun::Step(std::int32_t speed)
{
    ++x;
    if (x == 1)
        outcome.speed = speed;
    else if (speed != outcome.speed)
        outcome.speedChanged = true;
    RunPoint step { x, 0, {} };
    try {
        step.height = ThrowHeight(angle, speed, x);
        step.point = PlotPoint(x, step.height);
    } catch (const std::runtime_error &error) {
        // Noted on its way to whoever reports it.
        outcome.error = error.what();
        throw;
    }
    if (canvas)
        canvas->LineTo(step.point.x, step.point.y);
    // A step that throws does not get here: a run that fails at step 4 has x at 4 but counts 3
    // points.
    ++outcome.pointCount;
    outcome.belowGround = step.point.endsRun;
    return step;
}
