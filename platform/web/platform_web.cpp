// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web page: one display system, the page's canvas, which does not break and which the
// window fills; the browser runs the event loop, so nothing may wait inside it. Its wake-up,
// the ratio it paints at, the mirror for screen readers and the modal boxes have files of their
// own here, and whatever runs in the page the .js file of the same name.
#include "platform.h"

#include "mirror_hand_off.h"
#include "modal_box.h"
#include "pixel_ratio.h"

#include <QApplication>
#include <QEvent>

#include <emscripten.h>
#include <emscripten/html5.h>

#include <malloc.h>

// The page's side, in platform_web.js.
extern "C" {
void TavendorHideInputFields();
void TavendorPenAsMouse(const char *screenId);
void TavendorAnnounce(const char *regionId, const char *text);
}

namespace {

// What the page changes in Qt's handling of the windows' events.
class PageEvents final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // No context menu: Qt's menus (the scroll bars' own, a text's) wait for their answer in
        // an event loop of their own, which on the page never ends.
        return event->type() == QEvent::ContextMenu;
    }
};

} // namespace

// The bytes the program's heap holds, for the page's tests, which watch it not grow: the
// browser tells only the size of the whole memory, which never shrinks.
extern "C" EMSCRIPTEN_KEEPALIVE unsigned long TavendorHeapInUse()
{
    return static_cast<unsigned long>(mallinfo().uordblks);
}

namespace Platform {

void ChoosePlatform() { }

void AdaptQt(const Mirror &mirror)
{
    MirrorHandOff::Start(mirror);
    // Qt's input handling for Android takes every key pressed anywhere on the page as a press of
    // its own, beside the canvas's handler, which gets the same key from the page's elements:
    // each key counted two and three times. It is there for the on-screen keyboard's text field,
    // and the window has nothing to type: it goes, and so does its field, out of sight and out of
    // the reading order.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    TavendorHideInputFields();
    qApp->installEventFilter(new PageEvents(qApp));
    ModalBox::Keep();
    TavendorPenAsMouse(TAVENDOR_SCREEN_ID);
    PixelRatio::Follow();
}

bool DisplayLost()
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
    // The page names no file to the program; the build names the one it loads.
    return QStringLiteral(TAVENDOR_PROGRAM_FILE);
}

void Announce(const QString &text)
{
    // Qt gives the page's canvas no accessibility; the page's polite live region, whose ID the
    // build names, speaks instead.
    TavendorAnnounce(TAVENDOR_ANNOUNCEMENT_ID, text.toUtf8().constData());
}

bool NestedEventLoops()
{
    // A loop inside a handler would have to give the browser back control and return later,
    // which WebAssembly can do only by rewriting the whole program (Asyncify), and only once.
    return false;
}

} // namespace Platform
