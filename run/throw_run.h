// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A whole run for one angle and a constant speed, without waits, kept as a list of points: what
// tavendor-table prints and draws.
#pragma once

#include "plot_run.h"

#include <cstdint>
#include <vector>

class TCanvas;

struct ThrowRun
{
    std::vector<RunPoint> points; // up to the one that ends the run, or up to the last step
    RunOutcome outcome; // its error, if the arithmetic ended the run, in place of an exception
};

// Draws the run on the canvas, if there is one, as the Start button would.
ThrowRun ComputeRun(std::int32_t degrees, std::int32_t speed, TCanvas *canvas = nullptr);
