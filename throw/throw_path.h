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

// The throws there are: whole degrees 0 ... MaxDegrees, whole metres per second 0 ... MaxSpeed.
inline constexpr int MaxDegrees = 90;
inline constexpr int MaxSpeed = 100;
// Metres from the ground up to the launch point.
inline constexpr int LaunchHeight = 200;

// Raised when the speed is 0: the quadratic term divides by (v cos a)^2.
class EZeroDivide : public std::runtime_error
{
public:
    EZeroDivide();
};

// Raised when a height in whole metres does not fit a signed 64-bit integer (angle 90).
class EInvalidOp : public std::runtime_error
{
public:
    EInvalidOp();
};

// The launch angle in radians for whole degrees 0..90.
double LaunchAngle(std::int32_t degrees);

// The height in metres relative to the launch point, x metres (1 ... 500) from it.
// Throws EZeroDivide when speed is 0.
double ThrowHeight(double angle, std::int32_t speed, std::int32_t x);

// The height in whole metres, truncated toward zero. Throws EInvalidOp when that does not fit
// a signed 64-bit integer.
std::int64_t WholeMetres(double height);
