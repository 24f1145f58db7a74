// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows: one display system, which Qt picks by itself and which does not go away.
#include "platform.h"

#include <QGuiApplication>
#include <QWidget>

#include <windows.h>

namespace Platform {

void ChoosePlatform() { }

bool DisplayLost()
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

QMargins FrameMargins(const QWidget *window)
{
    // Windows 10 and 11 count resize borders that they do not draw into the window's rectangle,
    // which Qt leaves out of its frame geometry; the rectangle is what Windows programs place
    // and measure, so the frame here includes them. Windows knows the frame of a window's
    // style from the moment the window exists, in whatever state it is shown. Qt's offscreen
    // platform, under test, has no window of Windows' behind the widget.
    if (!window->testAttribute(Qt::WA_WState_Created)
        || QGuiApplication::platformName() != u"windows")
        return {};
    const auto handle = reinterpret_cast<HWND>(window->winId());
    RECT outer {};
    if (!AdjustWindowRectExForDpi(&outer, static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE)),
            FALSE, static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_EXSTYLE)),
            GetDpiForWindow(handle)))
        return {};
    return { -outer.left, -outer.top, outer.right, outer.bottom };
}

bool WakeAfter(std::chrono::nanoseconds, std::function<void()>)
{
    return false;
}

} // namespace Platform
