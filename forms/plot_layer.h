// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A surface's own way to the screen for the pixels that its canvas's lines change, beside Qt's:
// on the page, a canvas element of its own over Qt's, which takes each step's few pixels at
// once, where Qt would repaint the widget into its backing store and draw a whole frame of the
// screen with WebGL for them. Qt's window gets those pixels later, in one repaint, before
// anything could come over them or wipe them: then the layer is cleared in the same task, and
// the browser shows both changes in one frame. On the desktops there is none: Qt's repaint is
// the window system's own way.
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
    // The region put on the screen since Qt's window last had it, which Qt must now repaint;
    // the layer is cleared.
    QRegion Take();
    // Qt's window repaints what the layer holds, and the layer is cleared.
    void Settle();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TSurface *surface;
    // In the surface's pixels.
    QRegion held;
};
