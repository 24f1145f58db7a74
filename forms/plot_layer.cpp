// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// On the page Qt's way from a changed pixel to the screen runs through the widget's repaint, the
// backing store, a frame of the compositor that draws every window anew with WebGL, and the
// browser's compositing of that canvas: a step paid more for it than for all else it did. The
// platform's screen layer lies over Qt's canvas and takes a step's pixels at once.
//
// It holds nothing that anything could cover or wipe: it takes only pixels that no control and
// no other window lies over. Before any widget is shown, moved or resized (a box that opens, a
// control, the window, the surface as it scrolls), or the surface repaints a part (Erase),
// Qt's window repaints what only the layer has, and the layer gives up that widget's place, or
// the part, or all where the surface itself moves. The rest stays on it, as Qt has it too: the
// layer, drawn apart from Qt's frames, would otherwise show the plot gone for a frame. Where
// the platform has no layer (the desktops), Put leaves every pixel to Qt's repaint.
#include "plot_layer.h"

#include "device_pixels.h"
#include "platform.h"
#include "surface.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

TPlotLayer::TPlotLayer(TSurface *surface)
    : QObject(surface)
    , surface(surface)
{
    if (Platform::ScreenLayer::Available())
        qApp->installEventFilter(this);
}

TPlotLayer::~TPlotLayer()
{
    Clear();
}

bool TPlotLayer::Put(const QRegion &changed)
{
    const TCanvas &canvas = *surface->Canvas();
    const qreal scale = canvas.Scale();
    // At a fractional ratio Qt puts the window's pixels on its canvas rounded, its own way; and
    // a ratio that the canvas has not followed yet is Qt's to sort out.
    if (!Platform::ScreenLayer::Available() || scale < 1 || scale != std::floor(scale)
        || changed.isEmpty() || scale != surface->devicePixelRatioF())
        return false;
    QWidget *window = surface->window();
    if (!surface->isVisible() || window->isMinimized() || !window->windowHandle())
        return false;
    // In the open: inside the part of the surface that its parent shows, under no control of
    // its own, and no other window shown (a box, a tooltip), which may lie over it.
    const QRect bounds = changed.boundingRect();
    if (!QRect(-surface->pos(), surface->parentWidget()->size()).contains(bounds))
        return false;
    for (const QObject *child : surface->children()) {
        if (child->isWidgetType() && static_cast<const QWidget *>(child)->isVisible()
            && static_cast<const QWidget *>(child)->geometry().intersects(bounds))
            return false;
    }
    const QWindow *own = window->windowHandle();
    for (const QWindow *other : QGuiApplication::topLevelWindows()) {
        if (other != own && other->isVisible())
            return false;
    }
    // Where Qt's compositor puts the window's pixels on its canvas, one to one.
    const QPoint origin
        = (surface->mapToGlobal(QPoint()) - window->screen()->geometry().topLeft()) * int(scale);
    const QImage &image = canvas.Image();
    if (!shown.isEmpty() && !Platform::ScreenLayer::Fits()) {
        Settle();
        Clear();
    }
    if (shown.isEmpty())
        Platform::ScreenLayer::Open();
    held += bounds;
    shown += bounds;
    // A line's pixels are all of its one colour: rectangles filled with it, or else the pixels
    // copied.
    std::vector<QRect> rects;
    rects.reserve(changed.rectCount());
    const QRgb colour = image.pixel(canvas.OnImage(changed.begin()->topLeft().x()),
        canvas.OnImage(changed.begin()->topLeft().y()));
    for (const QRect &rect : changed) {
        const QRect pixels = canvas.OnImage(rect) & image.rect();
        if (pixels.isEmpty())
            continue;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            if (!std::all_of(line + pixels.left(), line + pixels.right() + 1,
                    [colour](QRgb pixel) { return pixel == colour; })) {
                const QRect source = canvas.OnImage(bounds) & image.rect();
                Platform::ScreenLayer::Put(image, source, origin + source.topLeft());
                return true;
            }
        }
        rects.push_back(pixels.translated(origin));
    }
    Platform::ScreenLayer::Fill(colour, rects);
    return true;
}

QRegion TPlotLayer::Take()
{
    return std::exchange(held, {});
}

void TPlotLayer::Settle()
{
    const QRegion left = Take();
    if (!left.isEmpty() && surface->isVisible())
        surface->repaint(DevicePixels::Covering(left, surface->Canvas()->Scale()));
}

void TPlotLayer::Clear(const QRegion &region)
{
    const QRegion cleared = shown & region;
    if (cleared.isEmpty())
        return;
    shown -= cleared;
    held -= cleared;
    // In the screen's pixels that show the surface's, where the last pixels went.
    const TCanvas &canvas = *surface->Canvas();
    const int scale = qMax(1, qRound(canvas.Scale()));
    const QPoint origin
        = (surface->mapToGlobal(QPoint()) - surface->screen()->geometry().topLeft()) * scale;
    std::vector<QRect> rects;
    for (const QRect &rect : cleared)
        rects.push_back(canvas.OnImage(rect).translated(origin));
    Platform::ScreenLayer::Clear(rects);
}

void TPlotLayer::Clear()
{
    if (shown.isEmpty())
        return;
    held = {};
    shown = {};
    // All of it, wherever the surface has gone.
    Platform::ScreenLayer::Clear({ QRect(0, 0, 1 << 20, 1 << 20) });
}

bool TPlotLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (shown.isEmpty() || !watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        break;
    case QEvent::ZOrderChange:
    case QEvent::ParentChange:
    case QEvent::WindowStateChange:
    case QEvent::Hide:
        if (watched == surface || watched == surface->window()) {
            Settle();
            Clear();
        }
        return false;
    default:
        return false;
    }
    Settle();
    const auto *widget = static_cast<const QWidget *>(watched);
    // The surface or its window moves or changes its size: Qt repaints the window, and the
    // layer's pixels lie where the surface was.
    if (widget == surface || widget == surface->window() || widget->isAncestorOf(surface)) {
        Clear();
        return false;
    }
    // A box or another window, or a control: the layer gives up its place, where it lies now.
    const QRect place = widget->isWindow() ? widget->frameGeometry()
                                           : QRect(widget->mapToGlobal(QPoint()), widget->size());
    Clear(QRegion(place.translated(-surface->mapToGlobal(QPoint()))));
    return false;
}
