// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <utility>

TCanvas::TCanvas(Display *display)
    : display(display)
{ }

void TCanvas::MoveTo(int x, int y)
{
    penPos = { x, y };
}

namespace {

// Steps along the longer axis from a1 to a2 (in 1/64 pixels) with the shorter from b1 to b2,
// half a pixel beyond both ends, in Qt's fixed point: 16.16 across, rounded as Qt rounds.
template <typename Pixel> void Stride(int a1, int b1, int a2, int b2, Pixel pixel)
{
    if (a1 > a2) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const qint64 step = qint64(b2 - b1) * (1 << 16) / (a2 - a1);
    qint64 b = qint64(b1) * (1 << 10) - (step >> 1);
    a1 -= 32;
    a2 += 32;
    int a = (a1 + 32) >> 6;
    const int end = (a2 + 32) >> 6;
    if (a == end)
        return;
    b += (qint64(a) * 64 + (step > 0 ? 32 : 0) - a1) * step >> 6;
    do {
        pixel(a, int(b >> 16));
        b += step;
    } while (++a < end);
}

// Cuts the line from (a1, b1) to (a2, b2) where a leaves [min, max], b moving along with it;
// false if the line lies wholly outside.
bool Cut(qreal &a1, qreal &b1, qreal &a2, qreal &b2, qreal min, qreal max)
{
    if (a1 < min) {
        if (a2 <= min)
            return false;
        b1 += (b2 - b1) / (a2 - a1) * (min - a1);
        a1 = min;
    } else if (a1 > max) {
        if (a2 >= max)
            return false;
        b1 += (b2 - b1) / (a2 - a1) * (max - a1);
        a1 = max;
    }
    if (a2 < min) {
        b2 += (b2 - b1) / (a2 - a1) * (min - a2);
        a2 = min;
    } else if (a2 > max) {
        b2 += (b2 - b1) / (a2 - a1) * (max - a2);
        a2 = max;
    }
    return true;
}

// The pixels of a black one-pixel line from p to q with both ends, as Qt's raster engine sets
// them without antialiasing on an image whose rectangle is device: the same rough clipping to
// the image in floating point, the same fixed-point stepping. Written out because a painter
// set up for every step cost more than all of the step's other drawing on the web.
template <typename Pixel> void QtLine(QPointF p, QPointF q, const QRect &device, Pixel pixel)
{
    if (p == q) {
        pixel(qRound(p.x()), qRound(p.y()));
        return;
    }
    qreal x1 = p.x(), y1 = p.y(), x2 = q.x(), y2 = q.y();
    if (!Cut(x1, y1, x2, y2, device.left() - 1, device.right() + 2)
        || !Cut(y1, x1, y2, x2, device.top() - 1, device.bottom() + 2))
        return;
    const int fx1 = int(x1 * 64), fy1 = int(y1 * 64), fx2 = int(x2 * 64), fy2 = int(y2 * 64);
    if (std::abs(fx2 - fx1) < std::abs(fy2 - fy1))
        Stride(fy1, fx1, fy2, fx2, [&](int y, int x) { pixel(x, y); });
    else if (fx1 != fx2)
        Stride(fx1, fy1, fx2, fy2, pixel);
}

} // namespace

void TCanvas::LineTo(int x, int y)
{
    const QPoint to(x, y);
    const QRect all(QPoint(), size);
    const QRect client = display ? display->Visible() & all : all;
    auto *const pixels = client.isEmpty() ? nullptr : reinterpret_cast<QRgb *>(image.bits());
    const qsizetype perLine = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    // Only the pixels that change go to the screen, row by row. Those of one step and the next
    // never overlap, so Qt's X11 backing store, which waits for the X server before it paints
    // over pixels it has handed over in shared memory and the server may not have read yet, has
    // no reason to wait at any step.
    QRegion changed;
    QRect row;
    QtLine(penPos, to, all, [&](int px, int py) {
        // A line leaves out its end pixel.
        if (!client.contains(px, py) || QPoint(px, py) == to)
            return;
        const int left = OnImage(px), top = OnImage(py);
        const int width = OnImage(px + 1) - left, height = OnImage(py + 1) - top;
        // Below a scale of 1 (a page zoomed out) some have no screen pixel of their own.
        if (width == 0 || height == 0)
            return;
        QRgb *const first = pixels + top * perLine + left;
        if (*first == Ink)
            return;
        for (int line = 0; line < height; ++line)
            std::fill_n(first + line * perLine, width, Ink);
        if (!display)
            return;
        // The pixels come in order along the longer axis: a row of them only grows rightwards.
        if (py == row.top() && px == row.right() + 1) {
            row |= QRect(px, py, 1, 1);
            return;
        }
        changed += row;
        row = QRect(px, py, 1, 1);
    });
    // On the screen as soon as it is drawn, before whatever wait follows the step.
    if (display) {
        changed += row;
        display->Show(changed);
    }
    penPos = to;
}

void TCanvas::Resize(const QSize &newSize, const QColor &background, qreal newScale)
{
    const bool kept = newScale == scale;
    scale = newScale;
    size = newSize;
    QImage resized(OnImage(size.width()), OnImage(size.height()), QImage::Format_RGB32);
    resized.fill(background);
    if (kept)
        QPainter(&resized).drawImage(0, 0, image);
    image = std::move(resized);
}

QRect TCanvas::OnImage(const QRect &rect) const
{
    if (scale == 1)
        return rect;
    const int left = OnImage(rect.left()), top = OnImage(rect.top());
    return { left, top, OnImage(rect.right() + 1) - left, OnImage(rect.bottom() + 1) - top };
}

QRegion TCanvas::OnImage(const QRegion &region) const
{
    if (scale == 1)
        return region;
    QRegion onImage;
    for (const QRect &rect : region)
        onImage += OnImage(rect);
    return onImage;
}
