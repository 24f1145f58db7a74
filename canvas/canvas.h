// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A drawing surface's pixels, which only the program and repaints change.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>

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

    QRgb Pixel(int x, int y) const { return image.pixel(x, y); }
    const QImage &Image() const { return image; }

    // For the display: the pixels follow its size, and repaints overwrite them.
    QImage &Pixels() { return image; }
    void Resize(const QSize &size, const QColor &background);

    // What lines draw with: black, one pixel wide whatever the scale.
    static constexpr QRgb Ink = 0xff000000;

private:
    Display *display;
    QImage image;
    QPoint penPos;
};
