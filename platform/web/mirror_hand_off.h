// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's side of the windows' mirror for screen readers: Qt gives the page's canvas no
// accessibility, so the page shows the windows as the form layer describes them (Mirror) with
// elements of its own, and what a screen reader does to those goes back to it. The elements are
// the form layer's script, which it links into the program with the mirror.
#pragma once

#include "platform.h"

namespace MirrorHandOff {

// Turns Qt's accessibility on, which no screen reader of the page's does, and has the page's
// elements follow the windows from then on.
void Start(const Platform::Mirror &mirror);

// Has the page's elements follow the windows once the event loop has finished this turn.
void Soon();

} // namespace MirrorHandOff
