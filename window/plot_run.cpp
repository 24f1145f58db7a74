// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plot_run.h"

#include "canvas.h"

TPlotRun::TPlotRun(TCanvas &canvas, std::int32_t degrees)
    : canvas(canvas)
    , angle(LaunchAngle(degrees))
{
    canvas.MoveTo(PlotOriginX, AxisTopY);
    canvas.LineTo(PlotOriginX, GroundY);
    canvas.LineTo(AxisRightX, GroundY);
    canvas.MoveTo(PlotOriginX, LaunchY);
}

ThrowPoint TPlotRun::Step(std::int32_t x, std::int32_t speed)
{
    const ThrowPoint point = PlotPoint(x, ThrowHeight(angle, speed, x));
    canvas.LineTo(point.x, point.y);
    return point;
}
