// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's layer over Qt's canvas: Qt's web platform has no way to put a part of a window on
// its canvas alone, so the layer is a canvas element of the page's own (screen_layer.js).
#include "platform.h"

#include <QImage>

#include <vector>

// The page's side, in screen_layer.js.
extern "C" {
void TavendorLayerOpen(const char *screenId);
int TavendorLayerFits();
void TavendorLayerFill(int colour, const int *rects, int count);
void TavendorLayerPut(const unsigned char *bits, int bytesPerLine, int x, int y, int width,
    int height, int left, int top);
void TavendorLayerClear(const int *rects, int count);
}

namespace {

// As the page takes them: left, top, width and height of each.
std::vector<int> Quads(const std::vector<QRect> &rects)
{
    std::vector<int> quads;
    quads.reserve(4 * rects.size());
    for (const QRect &rect : rects)
        quads.insert(quads.end(), { rect.x(), rect.y(), rect.width(), rect.height() });
    return quads;
}

} // namespace

namespace Platform::ScreenLayer {

bool Available()
{
    return true;
}

void Open()
{
    TavendorLayerOpen(TAVENDOR_SCREEN_ID);
}

bool Fits()
{
    return TavendorLayerFits();
}

void Fill(QRgb colour, const std::vector<QRect> &rects)
{
    const std::vector<int> quads = Quads(rects);
    TavendorLayerFill(int(colour & 0xffffff), quads.data(), int(rects.size()));
}

void Put(const QImage &image, const QRect &source, const QPoint &at)
{
    TavendorLayerPut(image.constBits(), int(image.bytesPerLine()), source.x(), source.y(),
        source.width(), source.height(), at.x(), at.y());
}

void Clear(const std::vector<QRect> &rects)
{
    const std::vector<int> quads = Quads(rects);
    TavendorLayerClear(quads.data(), int(rects.size()));
}

} // namespace Platform::ScreenLayer
