// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas.h"

#include <QPainter>
#include <QWidget>

TCanvas::TCanvas(QWidget *surface)
    : surface(surface)
{ }

void TCanvas::MoveTo(int x, int y)
{
    penPos = { x, y };
}

void TCanvas::LineTo(int x, int y)
{
    const QPoint to(x, y);
    // Only the part of the surface inside the window's client area can be drawn on.
    const QRect client = surface
        ? QRect(-surface->pos(), surface->parentWidget()->size()) & image.rect()
        : image.rect();
    // Qt leaves out the last pixel of a flat-capped line in its own drawing direction, which is
    // the start for lines drawn right to left; so draw both ends and put the end pixel back.
    const bool endInside = image.rect().contains(to);
    const QRgb end = endInside ? image.pixel(to) : 0;
    {
        QPainter painter(&image);
        painter.setClipRect(client);
        painter.setPen(pen);
        painter.drawLine(penPos, to);
    }
    if (endInside)
        image.setPixel(to, end);
    if (surface)
        surface->update(QRect::span(penPos, to) & client);
    penPos = to;
}

void TCanvas::Resize(const QSize &size, const QColor &background)
{
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(background);
    QPainter(&resized).drawImage(0, 0, image);
    image = std::move(resized);
}
