// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A form's drawing surface: pixels that only the program and repaints change.
#pragma once

#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRegion>

class QWidget;

class TCanvas
{
public:
    // Without a surface the canvas is a picture of its own: drawing is clipped to its image,
    // shown nowhere, and needs no window system.
    explicit TCanvas(QWidget *surface = nullptr);

    void MoveTo(int x, int y);
    // Draws from the pen position to (x, y), leaving out the end pixel, and moves the pen there.
    void LineTo(int x, int y);
    QPoint PenPos() const { return penPos; }

    QRgb Pixel(int x, int y) const { return image.pixel(x, y); }
    const QImage &Image() const { return image; }

    // For the surface: the pixels follow its size, and repaints overwrite them.
    QImage &Pixels() { return image; }
    void Resize(const QSize &size, const QColor &background);

private:
    // The pixels of area that differ from before, a copy of that area.
    QRegion Changed(const QImage &before, const QRect &area) const;

    QWidget *surface;
    QImage image;
    QPoint penPos;
    // Black, one pixel wide whatever the transformation, with both ends drawn.
    const QPen pen { QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap };
};
