// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One pixel of a form is one pixel of what the platform reports, and forms scale their layout
// to its resolution themselves. Desktops report the screen's own pixels, and Qt is kept from
// scaling them again, so that the plot is one screen pixel per metre. A browser reports pixels
// of the page, a 96th of an inch each, at 96 per inch whatever the screen: the window is laid
// out as designed in them, and Qt paints it at the screen's resolution, the device-pixel ratio
// of its screen pixels to one of the page's (the canvas follows it, canvas.h; the page tells Qt
// of a new one, web/pixel_ratio.cpp).
#pragma once

#include <QRegion>

class QScreen;

namespace DevicePixels {

// Before Qt starts: no scaling of Qt's own beyond the platform's, whatever the desktop's
// environment asks for.
void Prepare();

// The resolution a layout follows: the screen's logical DPI (Xft.dpi on X11) in its pixels.
int PixelsPerInch(const QScreen *screen);

// The region to have Qt put on the screen so that every screen pixel of region gets there, at
// ratio screen pixels to one of the window's. At a fractional ratio Qt takes regions to the
// screen rounded to whole screen pixels and would leave out some at their edges.
QRegion Covering(const QRegion &region, qreal ratio);

} // namespace DevicePixels
