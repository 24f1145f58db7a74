// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web page: one display system, the page's canvas, which does not break and which the
// window fills; the browser runs the event loop, so nothing may wait inside it.
#include "platform.h"

#include <emscripten.h>

namespace Platform {

void ChoosePlatform() { }

bool Lost()
{
    return false;
}

Qt::WindowStates StartState()
{
    // The page is the screen, and the window fills it.
    return Qt::WindowMaximized;
}

QMargins FrameMargins(const QWidget *)
{
    return {};
}

QString ProgramFile()
{
    // The page names no file to the program; this is the one it loads.
    return QStringLiteral("tavendor.wasm");
}

void Announce(const QString &text)
{
    // Qt gives the page's canvas no accessibility; the page's polite live region, an element
    // with the ID "announcement", speaks instead. Set as text, never as markup.
    const QByteArray utf8 = text.toUtf8();
    EM_ASM(
        {
            const region = document.getElementById("announcement");
            if (region)
                region.textContent = UTF8ToString($0);
        },
        utf8.constData());
}

bool NestedEventLoops()
{
    // A loop inside a handler would have to give the browser back control and return later,
    // which WebAssembly can do only by rewriting the whole program (Asyncify), and only once.
    return false;
}

bool WakeAfter(std::chrono::nanoseconds)
{
    return false;
}

} // namespace Platform
