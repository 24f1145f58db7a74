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
    , layer(new TPlotLayer(this))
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
    Paint(region);
    // What a line put on the screen past Qt goes where Qt shows it, and the erased part shows
    // as Qt repaints it.
    layer->Settle();
    layer->Clear(region);
    update(DevicePixels::Covering(region, canvas.Scale()));
}

void TSurface::Paint(const QRegion &region)
{
    // Clipped to the screen's pixels that show the region, and the labels drawn in them.
    QPainter painter(&canvas.Pixels());
    const QRegion onImage = canvas.OnImage(region);
    painter.setClipRegion(onImage);
    painter.fillRect(onImage.boundingRect(), palette().color(backgroundRole()));
    painter.scale(canvas.Scale(), canvas.Scale());
    for (const TLabel *label : findChildren<TLabel *>(Qt::FindDirectChildrenOnly))
        label->Paint(painter);
}

void TSurface::FollowScale()
{
    // A new ratio of the screen's pixels, on the page, repaints the whole window: as when the
    // window system invalidates it, only the background and the labels are left.
    const qreal scale = devicePixelRatioF();
    if (scale == canvas.Scale() || canvas.Image().isNull())
        return;
    canvas.Resize(size(), palette().color(backgroundRole()), scale);
    Paint(rect());
    // Repainted whole, the layer's pixels included.
    layer->Clear();
    update();
}

QRect TSurface::Visible() const
{
    // Only the part inside the window's client area, which scrolls over the surface.
    return QRect(-pos(), parentWidget()->size());
}

void TSurface::Show(const QRegion &changed)
{
    if (layer->Put(changed))
        return;
    // Painted at once, rather than through a posted update request that wakes the event loop
    // and costs it a round of its own; with whatever the layer held.
    repaint(DevicePixels::Covering(changed + layer->Take(), canvas.Scale()));
}

void TSurface::paintEvent(QPaintEvent *event)
{
    FollowScale();
    // The canvas's pixels one to one on the screen's, however many of them make one of ours.
    QPainter painter(this);
    const qreal scale = canvas.Scale();
    for (const QRect &rect : event->region()) {
        const QRect source = canvas.OnImage(rect) & canvas.Image().rect();
        painter.drawImage(QRectF(QPointF(source.topLeft()) / scale, QSizeF(source.size()) / scale),
            canvas.Image(), source);
    }
}

void TSurface::initPainter(QPainter *) const
{
    // The surface paints only the canvas's pixels: no pen, brush or font of the widget's to set
    // up for the repaint of every step.
}

void TSurface::resizeEvent(QResizeEvent *event)
{
    // Shrinking cuts the plot off for good; enlarging exposes fresh background.
    const qreal scale = canvas.Scale();
    canvas.Resize(event->size(), palette().color(backgroundRole()), devicePixelRatioF());
    Erase(canvas.Scale() == scale ? QRegion(rect()) - QRect(QPoint(), event->oldSize())
                                  : QRegion(rect()));
}
