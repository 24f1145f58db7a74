// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktops: Qt's repaint puts a step's pixels on the screen as the window system's own
// drawing does, and the layer holds nothing.
#include "plot_layer.h"

#include "surface.h"

TPlotLayer::TPlotLayer(TSurface *surface)
    : QObject(surface)
    , surface(surface)
{ }

TPlotLayer::~TPlotLayer() = default;

bool TPlotLayer::Put(const QRegion &)
{
    return false;
}

QRegion TPlotLayer::Take()
{
    return {};
}

void TPlotLayer::Settle() { }

void TPlotLayer::Clear(const QRegion &) { }

void TPlotLayer::Clear() { }

bool TPlotLayer::eventFilter(QObject *, QEvent *)
{
    return false;
}
