// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drawing of one run on a canvas: the axes and the launch point, then a line to the point
// of each step. The Start button animates it in the window; tavendor-table --png draws it on a
// picture of its own, so the two leave the same pixels.
#pragma once

#include "throw_path.h"

#include <cstdint>

class TCanvas;

class TPlotRun
{
public:
    // Fixes the angle for the whole run, draws the axes and puts the pen at the launch point.
    TPlotRun(TCanvas &canvas, std::int32_t degrees);

    // Computes the point of step x at this speed and draws the line to it from wherever the pen
    // is. An error of the arithmetic leaves before anything of the step is drawn.
    ThrowPoint Step(std::int32_t x, std::int32_t speed);

private:
    TCanvas &canvas;
    double angle;
};
