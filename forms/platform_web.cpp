// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web page: one display system, the page's canvas, which does not break and which the
// window fills; the browser runs the event loop, so nothing may wait inside it.
#include "platform.h"

#include "accessible_mirror.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <malloc.h>
#include <utility>

using namespace Qt::StringLiterals;

// The page's side of the mirror, in page_mirror.js.
extern "C" void TavendorMirror(
    const char *description, const char *containerId, const char *screenId);

namespace {

std::function<void()> &Woken()
{
    static std::function<void()> woken;
    return woken;
}

// The page's elements follow the windows once per turn of the event loop, however many changes
// it brought.
void MirrorSoon()
{
    static bool pending = false;
    if (std::exchange(pending, true))
        return;
    QTimer::singleShot(0, [] {
        pending = false;
        TavendorMirror(
            QJsonDocument(AccessibleMirror::Describe()).toJson(QJsonDocument::Compact).constData(),
            TAVENDOR_MIRROR_ID, TAVENDOR_SCREEN_ID);
    });
}

// What the page changes in Qt's handling of the windows' events.
class PageEvents final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ContextMenu:
            // No context menu: Qt's menus (the scroll bars' own, a text's) wait for their
            // answer in an event loop of their own, which on the page never ends.
            return true;
        case QEvent::Resize:
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
                CentreBoxOver(static_cast<QWidget *>(watched));
            return false;
        default:
            return false;
        }
    }

private:
    // The page is resized and zoomed at any time, and the window beneath a box with it: the box
    // stays centred over that window, as it opened, and never above or left of it, where its
    // title bar would be out of reach.
    static void CentreBoxOver(QWidget *resized)
    {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->parentWidget())
            return;
        const QWidget *beneath = box->parentWidget()->window();
        if (resized != box && resized != beneath)
            return;
        QRect frame = box->frameGeometry();
        const QRect under = beneath->frameGeometry();
        frame.moveCenter(under.center());
        const QPoint place(
            std::max(frame.left(), under.left()), std::max(frame.top(), under.top()));
        if (place != box->pos()) {
            box->move(place);
            MirrorSoon();
        }
    }
};

} // namespace

// Called by the page's timer below.
extern "C" EMSCRIPTEN_KEEPALIVE void TavendorWoken()
{
    if (auto &woken = Woken())
        std::exchange(woken, {})();
}

// The bytes the program's heap holds, for the page's tests, which watch it not grow: the
// browser tells only the size of the whole memory, which never shrinks.
extern "C" EMSCRIPTEN_KEEPALIVE unsigned long TavendorHeapInUse()
{
    return static_cast<unsigned long>(mallinfo().uordblks);
}

// Called by the page's elements for what a screen reader does to them.
extern "C" EMSCRIPTEN_KEEPALIVE void TavendorMirrorAct(unsigned id, int action, double value)
{
    AccessibleMirror::Act(id, AccessibleMirror::Action(action), value);
}

// Called by the page when the ratio of the screen's pixels to the page's that Qt paints at has
// changed (a zoom, a pinch, a move to another screen), once Qt has sized the canvas for it. Qt
// repaints only the windows whose size changed: the others are repainted whole, at the new ratio.
extern "C" EMSCRIPTEN_KEEPALIVE void TavendorRatioChanged()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->update();
    }
    MirrorSoon();
}

// Called after Qt has handled a press on the canvas. Qt's web platform activates the window
// pressed, though a modal box blocks it: the box takes the keyboard back.
extern "C" EMSCRIPTEN_KEEPALIVE void TavendorPressed()
{
    if (QWindow *modal = QGuiApplication::modalWindow())
        modal->requestActivate();
}

// The browser's timers count whole milliseconds and fire a fraction of one late, so a wait for a
// step due at a whole tick ends on that tick or the next: one timer per wait, rounded up. Only a
// wait shorter than 4 ms, the least the browser gives a timer that a timer sets, goes by
// messages to the page, which come at once but keep its main thread busy while they last.
// JavaScript, which the C++ formatter would take apart.
// clang-format off
EM_JS(void, WakeAt, (double delay), {
    if (!Module.tavendorWake) {
        const wake = { channel: new MessageChannel() };
        wake.wait = function() {
            clearTimeout(wake.timer);
            const left = wake.when - performance.now();
            if (left >= 4)
                wake.timer = setTimeout(wake.check, Math.ceil(left));
            else
                wake.channel.port2.postMessage(null);
        };
        wake.check = function() {
            if (performance.now() >= wake.when)
                _TavendorWoken();
            else
                wake.wait();
        };
        wake.channel.port1.onmessage = wake.check;
        Module.tavendorWake = wake;
    }
    Module.tavendorWake.when = performance.now() + delay;
    Module.tavendorWake.wait();
});
// clang-format on

namespace Platform {

void ChoosePlatform() { }

void Started()
{
    // Qt's web platform has no screen reader of its own that would turn accessibility on.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QAccessible::installUpdateHandler([](QAccessibleEvent *) { MirrorSoon(); });
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, MirrorSoon);
    QObject::connect(QGuiApplication::primaryScreen(), &QScreen::geometryChanged, MirrorSoon);
    MirrorSoon();
    // Qt's input handling for Android takes every key pressed anywhere on the page as a press of
    // its own, beside the canvas's handler, which gets the same key from the page's elements:
    // each key counted two and three times. It is there for the on-screen keyboard's text field,
    // and the window has nothing to type: it goes, and so does its field, out of sight and out of
    // the reading order.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    // clang-format off
    EM_ASM({
        for (const field of document.querySelectorAll("body > input")) {
            field.hidden = true;
            field.tabIndex = -1;
            field.setAttribute("aria-hidden", "true");
        }
    });
    // clang-format on
    qApp->installEventFilter(new PageEvents(qApp));
    // After Qt's own handler, which the canvas got first. And a change of the ratio Qt paints at:
    // the browser's device-pixel ratio, lowered by the page's scale where the browser shows it
    // smaller than it is laid out (a phone's view of the whole window). Chromium and WebKit tell
    // a new one by a resize of the page, a pinch by one of the visual viewport, after Qt's
    // handlers for them, and Firefox by a media query alone: that one is passed on as a resize,
    // for Qt to size the canvas.
    // clang-format off
    EM_ASM({
        const screen = document.getElementById(UTF8ToString($0));
        if (screen) {
            screen.addEventListener("pointerdown", () => _TavendorPressed());
            // Qt's web platform takes a pen for nothing, though it presses as a mouse does: its
            // events reach Qt as the mouse's, before Qt's own handlers see them.
            for (const type of ["pointerdown", "pointermove", "pointerup"]) {
                screen.addEventListener(type, (event) => {
                    if (event.pointerType !== "pen")
                        return;
                    event.stopImmediatePropagation();
                    const fields = { bubbles: true, cancelable: true, pointerType: "mouse" };
                    for (const field of ["pointerId", "clientX", "clientY", "screenX", "screenY",
                                         "button", "buttons", "ctrlKey", "shiftKey", "altKey",
                                         "metaKey"])
                        fields[field] = event[field];
                    if (!screen.dispatchEvent(new PointerEvent(type, fields)))
                        event.preventDefault();
                }, { capture: true });
            }
        }
        const view = window.visualViewport;
        // As Qt's web platform reckons it.
        const painted = () => Math.min(devicePixelRatio * (view ? view.scale : 1), devicePixelRatio);
        let ratio = painted();
        const resized = () => {
            if (painted() !== ratio) {
                ratio = painted();
                _TavendorRatioChanged();
                return;
            }
            // Chromium can tell a new ratio a frame or two after the resize it came with, and
            // with no event of its own: looked at again then, and passed on as a resize.
            let frames = 3;
            const again = () => {
                if (painted() !== ratio)
                    dispatchEvent(new Event("resize"));
                else if (--frames > 0)
                    requestAnimationFrame(again);
            };
            requestAnimationFrame(again);
        };
        addEventListener("resize", resized);
        if (view)
            view.addEventListener("resize", resized);
        const watchRatio = () => {
            matchMedia("(resolution: " + devicePixelRatio + "dppx)").addEventListener("change", () => {
                dispatchEvent(new Event("resize"));
                watchRatio();
            }, { once: true });
        };
        watchRatio();
        // And at the latest at the next input, before Qt handles it.
        const check = () => {
            if (painted() !== ratio)
                dispatchEvent(new Event("resize"));
        };
        addEventListener("pointerdown", check, true);
        addEventListener("keydown", check, true);
        // Where the browser tells the canvas's size in screen pixels, a size that Qt's canvas has
        // not followed is passed on as a resize too, whatever event there was or was not.
        if (screen && typeof ResizeObserver === "function") {
            try {
                new ResizeObserver((entries) => {
                    const size = entries[0].devicePixelContentBoxSize;
                    if (size && size[0].inlineSize > 0
                        && Math.abs(size[0].inlineSize * painted() / devicePixelRatio - screen.width) >= 1)
                        dispatchEvent(new Event("resize"));
                }).observe(screen, { box: "device-pixel-content-box" });
            } catch (error) {
                // An engine without it: the ones above.
            }
        }
    }, TAVENDOR_SCREEN_ID);
    // clang-format on
}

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
    // The page names no file to the program; the build names the one it loads.
    return QStringLiteral(TAVENDOR_PROGRAM_FILE);
}

void Announce(const QString &text)
{
    // Qt gives the page's canvas no accessibility; the page's polite live region, whose ID the
    // build names, speaks instead. Set as text, never as markup.
    const QByteArray utf8 = text.toUtf8();
    EM_ASM(
        {
            const region = document.getElementById(UTF8ToString($0));
            if (region)
                region.textContent = UTF8ToString($1);
        },
        TAVENDOR_ANNOUNCEMENT_ID, utf8.constData());
}

bool NestedEventLoops()
{
    // A loop inside a handler would have to give the browser back control and return later,
    // which WebAssembly can do only by rewriting the whole program (Asyncify), and only once.
    return false;
}

bool WakeAfter(std::chrono::nanoseconds delay, std::function<void()> then)
{
    Woken() = std::move(then);
    WakeAt(std::chrono::duration<double, std::milli>(delay).count());
    return true;
}

} // namespace Platform
