// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plot_geometry.h"

ThrowPoint PlotPoint(std::int32_t x, double height)
{
    const std::int64_t n = WholeMetres(height);
    // Wraps like two's complement for heights near -2^63, which no real throw reaches.
    const auto d
        = static_cast<std::int64_t>(std::uint64_t { LaunchY } - static_cast<std::uint64_t>(n));
    return { PlotOriginX + x, static_cast<std::int32_t>(d), d > GroundY };
}
