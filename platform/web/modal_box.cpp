// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modal_box.h"

#include "mirror_hand_off.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <emscripten.h>

#include <algorithm>

// The page's side, in modal_box.js.
extern "C" void TavendorWatchPresses(const char *screenId);

namespace {

// What the page changes in Qt's handling of the windows' events for a box.
class BoxEvents final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow())
            CentreBoxOver(static_cast<QWidget *>(watched));
        return false;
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
            MirrorHandOff::Soon();
        }
    }
};

} // namespace

// Called after Qt has handled a press on the canvas. Qt's web platform activates the window
// pressed, though a modal box blocks it: the box takes the keyboard back.
extern "C" EMSCRIPTEN_KEEPALIVE void TavendorPressed()
{
    if (QWindow *modal = QGuiApplication::modalWindow())
        modal->requestActivate();
}

namespace ModalBox {

void Keep()
{
    qApp->installEventFilter(new BoxEvents(qApp));
    // After Qt's own handler, which the canvas got first.
    TavendorWatchPresses(TAVENDOR_SCREEN_ID);
}

} // namespace ModalBox
