// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// tavendor-table --png and --svg: pictures of the run for one angle and a constant speed.
#pragma once

#include "throw_run.h"

#include <QSize>

#include <cstdint>
#include <stdexcept>

class QImage;
class QString;

// The PNG shows the window's client area from its top-left corner, as far as the plot needs:
// the axes with 100 pixels all round them, one pixel per metre.
inline constexpr QSize PngSize(AxisRightX + PlotOriginX, GroundY + AxisTopY);

// Raised when a picture cannot be written; the message completes "Die Datei „…“ ".
class EPictureFile : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The pixels the window's Start button leaves for this throw: black axes and path on white.
// A run the arithmetic ends draws what the window would, the axes at least.
QImage RunImage(std::int32_t degrees, std::int32_t speed);

// Writes a file completely or not at all, replacing any file of that name only when done.
// Throws EPictureFile.
void WritePng(const QString &fileName, std::int32_t degrees, std::int32_t speed);
void WriteSvg(
    const QString &fileName, std::int32_t degrees, std::int32_t speed, const ThrowRun &run);
