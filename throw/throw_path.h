// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The arithmetic of a throw from 200 m above the ground, without air resistance.
//
// Every intermediate is computed with a 64-bit significand, rounded to nearest, ties to even;
// only the angle and the height are narrowed to double. The results are the same on every
// platform and compiler, and nothing here touches the floating-point environment.
#pragma once

#include <cstdint>
#include <stdexcept>

// Window coordinates: pixels of the main window's client area, y downward; one pixel per metre.
inline constexpr int PlotOriginX = 100; // window x of the launch point
inline constexpr int LaunchY = 200; // window y of the launch point
inline constexpr int GroundY = 400; // a point below this line ends the run
inline constexpr int StepCount = 500; // steps run x = 1 ... StepCount
inline constexpr int AxisTopY = 100; // window y of the top end of the vertical axis
inline constexpr int AxisRightX = 600; // window x of the right end of the ground line

struct ThrowPoint
{
    std::int32_t x;
    std::int32_t y;
    bool endsRun;

    friend bool operator==(const ThrowPoint &, const ThrowPoint &) = default;
};

// Raised when the speed is 0: the quadratic term divides by (v cos a)^2.
class EZeroDivide : public std::runtime_error
{
public:
    EZeroDivide();
};

// Raised when a height does not fit a signed 64-bit integer (angle 90).
class EInvalidOp : public std::runtime_error
{
public:
    EInvalidOp();
};

// The launch angle in radians for whole degrees 0..90.
double LaunchAngle(std::int32_t degrees);

// The height in metres relative to the launch point at step x (1..StepCount).
// Throws EZeroDivide when speed is 0.
double ThrowHeight(double angle, std::int32_t speed, std::int32_t x);

// The window point for a height at step x. Throws EInvalidOp when the height does not fit.
ThrowPoint PlotPoint(std::int32_t x, double height);
