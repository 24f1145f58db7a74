// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a throw is drawn: pixels of the main window's client area, y downward, one pixel per
// metre, and where a run ends.
#pragma once

#include "throw_path.h"

#include <cstdint>

inline constexpr int PlotOriginX = 100; // window x of the launch point
inline constexpr int LaunchY = 200; // window y of the launch point
inline constexpr int GroundY = LaunchY + LaunchHeight; // a point below this line ends the run
inline constexpr int StepCount = 500; // steps run x = 1 ... StepCount, a metre each
inline constexpr int AxisTopY = 100; // window y of the top end of the vertical axis
inline constexpr int AxisRightX = 600; // window x of the right end of the ground line

struct ThrowPoint
{
    std::int32_t x;
    std::int32_t y;
    bool endsRun;

    friend bool operator==(const ThrowPoint &, const ThrowPoint &) = default;
};

// The window point for a height at step x. Throws EInvalidOp when the height in whole metres
// does not fit a signed 64-bit integer.
ThrowPoint PlotPoint(std::int32_t x, double height);
