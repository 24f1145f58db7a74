// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pixel_ratio.h"

#include "mirror_hand_off.h"

#include <QApplication>
#include <QWidget>

#include <emscripten.h>

// The page's side, in pixel_ratio.js.
extern "C" void TavendorFollowRatio(const char *screenId);

// Called by the page when the ratio of the screen's pixels to the page's that Qt paints at has
// changed (a zoom, a pinch, a move to another screen), once Qt has sized the canvas for it. Qt
// repaints only the windows whose size changed: the others are repainted whole, at the new ratio.
extern "C" EMSCRIPTEN_KEEPALIVE void TavendorRatioChanged()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->update();
    }
    MirrorHandOff::Soon();
}

namespace PixelRatio {

void Follow()
{
    TavendorFollowRatio(TAVENDOR_SCREEN_ID);
}

} // namespace PixelRatio
