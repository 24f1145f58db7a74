// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The textbook figures of a throw from the launch point, 200 m above the ground, without air
// resistance and with g = 9.81 m/s²: what a class works out by hand to check the drawn path.
//
// They come from the closed formulas, not from the steps of the path, and are computed with a
// 128-bit significand, far beyond what a double holds. As with the path,
// nothing here touches the floating-point environment.
#pragma once

#include "throw_path.h"

#include <cstdint>

struct ThrowFigures
{
    // The highest point. At 0 degrees or 0 m/s the body never rises: it is the launch point.
    double apexDistance; // metres from the launch point, horizontally
    double apexHeight; // metres above the ground
    double landingDistance; // metres from the launch point to where it meets the ground
    double flightTime; // seconds
    double landingSpeed; // metres per second
    double landingAngle; // degrees below the horizontal; 90 for a fall straight down
};

// For an angle of 0 to 90 whole degrees and a speed of 0 to 100 whole m/s. Speed 0 and 90
// degrees are throws like any other here: the body falls (or rises and falls) straight down.
ThrowFigures TextbookFigures(std::int32_t degrees, std::int32_t speed);
