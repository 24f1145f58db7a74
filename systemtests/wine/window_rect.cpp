// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints where Windows has a top-level window, as the tests see it from outside the program:
// "left,top widthxheight client left,top widthxheight", the window rectangle (frame included)
// and the client area, in screen pixels. With --restore, first restores the window from
// minimised or maximised, as its taskbar button or title bar would. Exit status 1 while there is
// no such window.
// Usage: window_rect [--restore] TITLE
#include <windows.h>

#include <cstdio>
#include <string_view>

int wmain(int argc, wchar_t **argv)
{
    const bool restore = argc == 3 && argv[1] == std::wstring_view(L"--restore");
    if (argc != 2 && !restore) {
        std::fputs("usage: window_rect [--restore] TITLE\n", stderr);
        return 2;
    }
    // Pixels, not the logical units Windows would scale for a program unaware of the scale.
    SetProcessDPIAware();
    const HWND window = FindWindowW(nullptr, argv[argc - 1]);
    if (window && restore)
        ShowWindow(window, SW_RESTORE);
    RECT outer {};
    RECT client {};
    POINT origin {};
    if (!window || !GetWindowRect(window, &outer) || !GetClientRect(window, &client)
        || !ClientToScreen(window, &origin))
        return 1;
    std::printf("%ld,%ld %ldx%ld client %ld,%ld %ldx%ld\n", outer.left, outer.top,
        outer.right - outer.left, outer.bottom - outer.top, origin.x, origin.y, client.right,
        client.bottom);
    return 0;
}
