// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One run of a throw, step by step: the axes and the launch point, then a line to the point of
// each step. Whoever drives it decides what happens between the steps: the Start button waits
// and lets the window work, tavendor-table goes straight on. Both leave the same pixels.
#pragma once

#include "plot_geometry.h"

#include <cstdint>
#include <string>

class TCanvas;

// One step of a run.
struct RunPoint
{
    std::int32_t x; // the step, metres from the launch point
    double height; // metres above the launch point
    ThrowPoint point; // in the window
};

// What a run came to, as far as it has gone.
struct RunOutcome
{
    std::int32_t degrees = 0;
    std::int32_t speed = 0; // at the first step
    bool speedChanged = false; // a later step had another speed
    std::int32_t pointCount = 0; // drawn, one per metre
    bool belowGround = false; // the last point drawn ends the run
    std::string error; // the arithmetic's message, without a period, if it ended the run
};

class TPlotRun
{
public:
    // Fixes the angle for the whole run, draws the axes and puts the pen at the launch point.
    // Without a canvas the run only computes.
    TPlotRun(TCanvas *canvas, std::int32_t degrees);

    // Whether a step is still to come: not after the point that ends the run, the last step or
    // an error.
    bool StepsLeft() const;

    // Computes the point of the next step at this speed and draws the line to it from wherever
    // the pen is. An error of the arithmetic leaves before anything of the step is drawn, and is
    // noted in the outcome.
    RunPoint Step(std::int32_t speed);

    const RunOutcome &Outcome() const { return outcome; }

private:
    TCanvas *canvas;
    double angle;
    std::int32_t x = 0; // the last step taken
    RunOutcome outcome;
};
