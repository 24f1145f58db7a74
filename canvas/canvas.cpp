// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas.h"

#include <QPainter>
#include <QVarLengthArray>

TCanvas::TCanvas(Display *display)
    : display(display)
{ }

void TCanvas::MoveTo(int x, int y)
{
    penPos = { x, y };
}

void TCanvas::LineTo(int x, int y)
{
    const QPoint to(x, y);
    const QRect client = display ? display->Visible() & image.rect() : image.rect();
    // Qt leaves out the last pixel of a flat-capped line in its own drawing direction, which is
    // the start for lines drawn right to left; so draw both ends and put the end pixel back.
    const bool endInside = image.rect().contains(to);
    const QRgb end = endInside ? image.pixel(to) : 0;
    const QRect span = QRect::span(penPos, to) & client;
    // What the span held before: a step spans a few pixels, kept on the stack.
    QVarLengthArray<QRgb, 256> before;
    if (display && image.depth() == 32) {
        for (int y = span.top(); y <= span.bottom(); ++y)
            before.append(
                reinterpret_cast<const QRgb *>(image.constScanLine(y)) + span.left(), span.width());
    }
    {
        QPainter painter(&image);
        painter.setClipRect(client);
        painter.setPen(pen);
        painter.drawLine(penPos, to);
    }
    if (endInside)
        image.setPixel(to, end);
    // On the screen as soon as it is drawn, before whatever wait follows the step.
    if (display)
        display->Show(Changed(before.constData(), span));
    penPos = to;
}

QRegion TCanvas::Changed(const QRgb *before, const QRect &area) const
{
    // Only the pixels that changed go to the screen. Those of one step and the next never
    // overlap, so Qt's X11 backing store, which waits for the X server before it paints over
    // pixels it has handed over in shared memory and the server may not have read yet, has no
    // reason to wait at any step.
    if (image.depth() != 32)
        return area;
    QRegion changed;
    for (int y = 0; y < area.height(); ++y) {
        const QRgb *was = before + y * area.width();
        const auto *is
            = reinterpret_cast<const QRgb *>(image.constScanLine(area.top() + y)) + area.left();
        for (int x = 0; x < area.width();) {
            if (was[x] == is[x]) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < area.width() && was[x] != is[x])
                ++x;
            changed += QRect(area.left() + first, area.top() + y, x - first, 1);
        }
    }
    return changed;
}

void TCanvas::Resize(const QSize &size, const QColor &background)
{
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(background);
    QPainter(&resized).drawImage(0, 0, image);
    image = std::move(resized);
}
