// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "device_pixels.h"

#include "platform.h"

#include <QByteArray>
#include <QScreen>
#include <QtMath>

namespace DevicePixels {

void Prepare()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    const qreal ratio = Platform::DevicePixelRatio();
    // Seventeen digits keep the double exact as text, so the factor cancels the ratio; at ratio 1
    // an inherited factor must go too.
    if (ratio != 1)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(1 / ratio, 'g', 17));
    else
        qunsetenv("QT_SCALE_FACTOR");
    // With Qt's scaling undone, layouts grow through the resolution instead: ratio 1.5 gives 144.
    Platform::SetPixelsPerInch(96 * ratio);
}

int PixelsPerInch(const QScreen *screen)
{
    return qRound(screen->logicalDotsPerInch());
}

QRegion Covering(const QRegion &region)
{
    // Grown by up to a page pixel each way.
    const qreal ratio = Platform::DevicePixelRatio();
    // Rounded up to cover a whole page pixel: ratio 1.5 grows each side by 2 screen pixels.
    const int margin = ratio == 1 ? 0 : qCeil(ratio);
    if (margin == 0)
        return region;
    QRegion grown;
    for (const QRect &rect : region)
        grown += rect.adjusted(-margin, -margin, margin, margin);
    return grown;
}

QRectF OnPage(const QRect &rect)
{
    const qreal ratio = Platform::DevicePixelRatio();
    // Fractions are kept: at ratio 2, x = 301 becomes 150.5.
    return { rect.x() / ratio, rect.y() / ratio, rect.width() / ratio, rect.height() / ratio };
}

} // namespace DevicePixels
