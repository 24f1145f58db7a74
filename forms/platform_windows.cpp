// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows: one display system, which Qt picks by itself and which does not go away.
#include "platform.h"

#include <windows.h>

namespace Platform {

void ChoosePlatform() { }

bool Lost()
{
    return false;
}

Qt::WindowStates StartState()
{
    // A shortcut's "Run" setting and `start /min` or `/max` arrive as the show command of the
    // process's start-up information.
    STARTUPINFOW info {};
    info.cb = sizeof info;
    GetStartupInfoW(&info);
    if (!(info.dwFlags & STARTF_USESHOWWINDOW))
        return Qt::WindowNoState;
    switch (info.wShowWindow) {
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_MINIMIZE:
    case SW_FORCEMINIMIZE:
        return Qt::WindowMinimized;
    case SW_SHOWMAXIMIZED:
        return Qt::WindowMaximized;
    default:
        return Qt::WindowNoState;
    }
}

bool WakeAfter(std::chrono::nanoseconds)
{
    return false;
}

} // namespace Platform
