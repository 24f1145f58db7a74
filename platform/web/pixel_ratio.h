// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The ratio of the screen's pixels to the page's that Qt paints the windows at (device_pixels.h),
// which a zoom, a pinch or a move to another screen changes while the page runs.
#pragma once

namespace PixelRatio {

// From now on, the windows repainted whole at each new ratio, and Qt's canvas sized for one it
// would not notice by itself.
void Follow();

} // namespace PixelRatio
