// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page: Qt's way from a changed pixel to the screen runs through the widget's repaint, the
// backing store, a frame of the compositor that draws every window anew with WebGL, and the
// browser's compositing of that canvas: a step paid more for it than for all else it did. Qt's
// web platform has no way to put a part of a window on its canvas alone, so the layer is a
// canvas element of the page's own, as large as Qt's and over it, transparent but where it holds
// the canvas's pixels as they are, which the browser lays over Qt's pixel for pixel. Its context
// is desynchronized: the browser shows its pixels without a frame of the page's own.
//
// It holds nothing that anything could cover or wipe: it takes only pixels that no control and
// no other window lies over. Before any widget is shown, moved or resized (a box that opens, a
// control, the window, the surface as it scrolls), or the surface repaints a part (Erase),
// Qt's window repaints what only the layer has, and the layer gives up that widget's place, or
// the part, or all where the surface itself moves. The rest stays on it, as Qt has it too: the
// layer, drawn apart from Qt's frames, would otherwise show the plot gone for a frame.
#include "plot_layer.h"

#include "device_pixels.h"
#include "surface.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWindow>

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

// JavaScript, which the C++ formatter would take apart.
// clang-format off

// Readies the layer for pixels: it lies where Qt's canvas does, as the page's mirror does
// (tavendor.html), with as many pixels, which it follows each time it starts from empty.
EM_JS(void, TavendorLayerOpen, (const char *screenId), {
    let layer = Module.tavendorLayer;
    if (!layer) {
        const screen = document.getElementById(UTF8ToString(screenId));
        const element = document.createElement("canvas");
        element.setAttribute("aria-hidden", "true");
        element.style.cssText = "display: block; position: absolute; left: 0; top: 0;"
            + " width: 100%; height: 100%; pointer-events: none;";
        screen.after(element);
        layer = Module.tavendorLayer = {
            screen: screen, element: element, context: element.getContext("2d", { desynchronized: true }),
            colour: -1,
            images: new Map()
        };
    }
    if (layer.element.width !== layer.screen.width)
        layer.element.width = layer.screen.width;
    if (layer.element.height !== layer.screen.height)
        layer.element.height = layer.screen.height;
    // Sizing the canvas resets its context.
    layer.colour = -1;
});

// Whether the layer still has the pixels of Qt's canvas, which Qt sizes anew for a new ratio or
// page size before or after it tells the window.
EM_JS(int, TavendorLayerFits, (), {
    const layer = Module.tavendorLayer;
    return layer.element.width === layer.screen.width
        && layer.element.height === layer.screen.height;
});

// Fills count rectangles (left, top, width, height, in the screen's pixels, as ints at rects)
// with one colour (0xRRGGBB): what a line draws, which the browser records for its next frame
// rather than copying pixels on the spot.
EM_JS(void, TavendorLayerFill, (int colour, const int *rects, int count), {
    const layer = Module.tavendorLayer;
    const context = layer.context;
    if (layer.colour !== colour) {
        context.fillStyle = "#" + colour.toString(16).padStart(6, "0");
        layer.colour = colour;
    }
    for (let at = rects >> 2, end = at + 4 * count; at < end; at += 4)
        context.fillRect(HEAP32[at], HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3]);
});

// Copies the image's rectangle (x, y, width, height), in its 32-bit pixels of 0xffRRGGBB at
// bits, bytesPerLine apart, onto the layer at (left, top) in the screen's pixels.
EM_JS(void, TavendorLayerPut, (const unsigned char *bits, int bytesPerLine, int x, int y,
                               int width, int height, int left, int top), {
    const layer = Module.tavendorLayer;
    // An image of each size kept: a step's few pixels come in a few sizes only.
    const key = width * 65536 + height;
    let image = layer.images.get(key);
    if (!image) {
        image = new ImageData(width, height);
        layer.images.set(key, image);
    }
    const data = image.data;
    let to = 0;
    for (let row = 0; row < height; ++row) {
        let from = bits + (y + row) * bytesPerLine + x * 4;
        for (let column = 0; column < width; ++column, from += 4, to += 4) {
            data[to] = HEAPU8[from + 2];
            data[to + 1] = HEAPU8[from + 1];
            data[to + 2] = HEAPU8[from];
            data[to + 3] = 255;
        }
    }
    layer.context.putImageData(image, left, top);
});

// Clears count rectangles (as for TavendorLayerFill).
EM_JS(void, TavendorLayerClear, (const int *rects, int count), {
    const context = Module.tavendorLayer.context;
    for (let at = rects >> 2, end = at + 4 * count; at < end; at += 4)
        context.clearRect(HEAP32[at], HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3]);
});

// clang-format on

TPlotLayer::TPlotLayer(TSurface *surface)
    : QObject(surface)
    , surface(surface)
{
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
    if (scale < 1 || scale != std::floor(scale) || changed.isEmpty()
        || scale != surface->devicePixelRatioF())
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
    if (!shown.isEmpty() && !TavendorLayerFits()) {
        Settle();
        Clear();
    }
    if (shown.isEmpty())
        TavendorLayerOpen(TAVENDOR_SCREEN_ID);
    held += bounds;
    shown += bounds;
    // A line's pixels are all of its one colour: rectangles filled with it, or else the pixels
    // copied.
    std::vector<int> rects;
    rects.reserve(4 * changed.rectCount());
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
                TavendorLayerPut(image.constBits(), int(image.bytesPerLine()), source.x(),
                    source.y(), source.width(), source.height(), origin.x() + source.x(),
                    origin.y() + source.y());
                return true;
            }
        }
        rects.insert(rects.end(),
            { origin.x() + pixels.x(), origin.y() + pixels.y(), pixels.width(), pixels.height() });
    }
    TavendorLayerFill(int(colour & 0xffffff), rects.data(), int(rects.size() / 4));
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
    std::vector<int> rects;
    for (const QRect &rect : cleared) {
        const QRect pixels = canvas.OnImage(rect);
        rects.insert(rects.end(),
            { origin.x() + pixels.x(), origin.y() + pixels.y(), pixels.width(), pixels.height() });
    }
    TavendorLayerClear(rects.data(), int(rects.size() / 4));
}

void TPlotLayer::Clear()
{
    if (shown.isEmpty())
        return;
    held = {};
    shown = {};
    // All of it, wherever the surface has gone.
    const int all[] = { 0, 0, 1 << 20, 1 << 20 };
    TavendorLayerClear(all, 1);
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
