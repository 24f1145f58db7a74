// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One pixel of a form is one pixel of the screen, on every platform: forms scale their layout
// to the screen's resolution themselves, and the plot is one screen pixel per metre, which
// Qt's own scaling would enlarge again. Desktops report the screen's own pixels. A browser
// reports pixels of the page, a 96th of an inch each, and its device-pixel ratio
// (Platform::DevicePixelRatio) screen pixels make one of them; Qt is set to undo that ratio,
// and what it still does in page pixels is made good here. Every use of the ratio is here.
#pragma once

#include <QRectF>
#include <QRegion>

class QScreen;

namespace DevicePixels {

// Before Qt starts: no scaling of Qt's own, whether the desktop's environment or the browser
// asks for it.
void Prepare();

// The resolution a layout follows: the screen's logical DPI (Xft.dpi on X11) in its own pixels.
int PixelsPerInch(const QScreen *screen);

// The region to have Qt put on the screen so that every pixel of region gets there. Where the
// screen's pixels are finer than the page's, Qt takes regions to the screen in whole page
// pixels, rounding, and would leave out pixels at their edges.
QRegion Covering(const QRegion &region);

// Where a rectangle of the screen is on the page, in the page's pixels.
QRectF OnPage(const QRect &rect);

} // namespace DevicePixels
