// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The run the Start button draws for one angle and a constant speed, kept as a list of points
// for the table tool's formats.
#pragma once

#include "throw_path.h"

#include <cstdint>
#include <string>
#include <vector>

struct RunPoint
{
    std::int32_t x; // the step, metres from the launch point
    double height; // metres above the launch point
    ThrowPoint point; // in the window
};

struct ThrowRun
{
    std::vector<RunPoint> points; // up to the one that ends the run, or up to the last step
    std::string error; // the arithmetic's message, without a period, if it ended the run
};

ThrowRun ComputeRun(std::int32_t degrees, std::int32_t speed);
