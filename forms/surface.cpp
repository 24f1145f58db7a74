// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "surface.h"

#include "device_pixels.h"
#include "label.h"

#include <QPaintEvent>
#include <QPainter>

TSurface::TSurface(QWidget *parent)
    : QWidget(parent)
    , canvas(this)
{
    // Every pixel comes from the canvas, so Qt need not clear anything first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSurface::SetDrawingText(const QString &text, const QRect &area)
{
    drawingArea = area;
    if (text == drawingText)
        return;
    QAccessibleTextUpdateEvent event(this, 0, drawingText, text);
    drawingText = text;
    QAccessible::updateAccessibility(&event);
}

void TSurface::Erase(const QRegion &region)
{
    // Nothing to paint before the surface has its first size.
    if (canvas.Image().isNull())
        return;
    QPainter painter(&canvas.Pixels());
    painter.setClipRegion(region);
    painter.fillRect(region.boundingRect(), palette().color(backgroundRole()));
    for (const TLabel *label : findChildren<TLabel *>(Qt::FindDirectChildrenOnly))
        label->Paint(painter);
    update(DevicePixels::Covering(region));
}

QRect TSurface::Visible() const
{
    // Only the part inside the window's client area, which scrolls over the surface.
    return QRect(-pos(), parentWidget()->size());
}

void TSurface::Show(const QRegion &changed)
{
    // Painted at once, rather than through a posted update request that wakes the event loop
    // and costs it a round of its own.
    repaint(DevicePixels::Covering(changed));
}

void TSurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    for (const QRect &rect : event->region())
        painter.drawImage(rect, canvas.Image(), rect);
}

void TSurface::initPainter(QPainter *) const
{
    // The surface paints only the canvas's pixels: no pen, brush or font of the widget's to set
    // up for the repaint of every step.
}

void TSurface::resizeEvent(QResizeEvent *event)
{
    // Shrinking cuts the plot off for good; enlarging exposes fresh background.
    canvas.Resize(event->size(), palette().color(backgroundRole()));
    Erase(QRegion(rect()) - QRect(QPoint(), event->oldSize()));
}
