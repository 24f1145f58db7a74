// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drawing of one run on a canvas: the axes and the launch point, then a line to the point
// of each step. The Start button animates it in the window; tavendor-table --png draws it on a
// picture of its own, so the two leave the same pixels.
#pragma once

#include "throw_path.h"

#include <cstdint>
#include <string>

class TCanvas;

// What a run came to, as far as it has gone.
struct RunOutcome
{
    std::int32_t degrees = 0;
    std::int32_t speed = 0; // at the first step
    bool speedChanged = false; // a later step had another speed
    std::int32_t points = 0; // drawn, one per metre
    bool belowGround = false; // the last point drawn ends the run
    std::string error; // the arithmetic's message, without a period, if it ended the run
};

class TPlotRun
{
public:
    // Fixes the angle for the whole run, draws the axes and puts the pen at the launch point.
    TPlotRun(TCanvas &canvas, std::int32_t degrees);

    // Computes the point of step x at this speed and draws the line to it from wherever the pen
    // is. An error of the arithmetic leaves before anything of the step is drawn, and is noted
    // in the outcome.
    ThrowPoint Step(std::int32_t x, std::int32_t speed);

    const RunOutcome &Outcome() const { return outcome; }

private:
    TCanvas &canvas;
    double angle;
    RunOutcome outcome;
};
