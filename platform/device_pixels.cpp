// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "device_pixels.h"

#include <QScreen>
#include <QtMath>

namespace DevicePixels {

void Prepare()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_SCALE_FACTOR");
}

int PixelsPerInch(const QScreen *screen)
{
    return qRound(screen->logicalDotsPerInch());
}

QRegion Covering(const QRegion &region, qreal ratio)
{
    // Grown by a pixel each way, which covers every screen pixel that rounding left out.
    if (ratio == qFloor(ratio))
        return region;
    QRegion grown;
    for (const QRect &rect : region)
        grown += rect.adjusted(-1, -1, 1, 1);
    return grown;
}

} // namespace DevicePixels
