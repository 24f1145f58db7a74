// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A drawing surface's pixels, which only the program and repaints change. The program draws in
// the surface's pixels; the image holds the screen's, a square of them (or as near as a
// fractional scale comes) for each of the surface's.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QtMath>

class TCanvas
{
public:
    // Whatever shows a canvas on the screen.
    class Display
    {
    public:
        // The part of the canvas that can be drawn on: what the window shows of it.
        virtual QRect Visible() const = 0;
        // Puts the pixels that a line changed on the screen.
        virtual void Show(const QRegion &changed) = 0;

    protected:
        ~Display() = default;
    };

    // Without a display the canvas is a picture of its own: drawing is clipped to its image,
    // shown nowhere, and needs no window system.
    explicit TCanvas(Display *display = nullptr);

    void MoveTo(int x, int y);
    // Draws from the pen position to (x, y), leaving out the end pixel, and moves the pen there.
    void LineTo(int x, int y);
    QPoint PenPos() const { return penPos; }

    QRgb Pixel(int x, int y) const { return image.pixel(OnImage(x), OnImage(y)); }
    // The screen's pixels: those of the surface at a scale of 1.
    const QImage &Image() const { return image; }

    // For the display: the pixels follow its size and the screen's pixels to one of its own, and
    // repaints overwrite them. A new scale starts from the background alone.
    QImage &Pixels() { return image; }
    void Resize(const QSize &size, const QColor &background, qreal newScale = 1);
    qreal Scale() const { return scale; }
    // The screen's pixels that show the surface's: those whose centres lie inside.
    int OnImage(int x) const { return scale == 1 ? x : qCeil(x * scale - 0.5); }
    QRect OnImage(const QRect &rect) const;
    QRegion OnImage(const QRegion &region) const;

    // What lines draw with: black, one pixel wide whatever the scale.
    static constexpr QRgb Ink = 0xff000000;

private:
    Display *display;
    QImage image;
    QSize size;
    qreal scale = 1;
    QPoint penPos;
};
