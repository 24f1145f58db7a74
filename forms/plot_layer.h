// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A surface's own way to the screen for the pixels that its canvas's lines change, beside Qt's:
// on the page, a canvas element of its own over Qt's, which takes each step's few pixels at
// once, where Qt would repaint the widget into its backing store and draw a whole frame of the
// screen with WebGL for them. Qt's window gets those pixels later, in one repaint, before
// anything could come over them or wipe them, and the layer then gives up what is covered or
// wiped. On the desktops the platform has no such layer: Qt's repaint is the window system's
// own way.
#pragma once

#include <QObject>
#include <QRegion>

class TSurface;

class TPlotLayer final : public QObject
{
public:
    explicit TPlotLayer(TSurface *surface);
    ~TPlotLayer() override;

    // Puts the changed pixels of the surface's canvas on the screen, where they lie in the open
    // (under no control and no other window) and the screen's pixels map whole onto the page's;
    // false where Qt must repaint them.
    bool Put(const QRegion &changed);
    // The region put on the screen since Qt's window last had it, which Qt must now repaint.
    QRegion Take();
    // Qt's window repaints what only the layer has.
    void Settle();
    // The layer gives up its pixels in region of the surface, or all of them, which then show
    // as Qt has them: a part repainted, or whatever comes over it.
    void Clear(const QRegion &region);
    void Clear();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TSurface *surface;
    // In the surface's pixels: what only the layer has, and what it shows.
    QRegion held;
    QRegion shown;
};
