// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scroll_bar.h"

#include "focus_mark.h"
#include "form.h"
#include "surface.h"

#include <QKeyEvent>

TScrollBar::TScrollBar(TForm *owner)
    : QScrollBar(owner->Surface())
{
    // Qt's scroll bars take no focus by default; these are in the tab order.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QScrollBar::valueChanged, this, &TScrollBar::OnChange);
}

void TScrollBar::keyPressEvent(QKeyEvent *event)
{
    // Qt's own mapping raises the value on Up and Page Up; here they lower it, as Left does.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        triggerAction(SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        triggerAction(SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        triggerAction(SliderToMinimum);
        break;
    case Qt::Key_End:
        triggerAction(SliderToMaximum);
        break;
    default:
        // Let the form see the rest, Enter among them.
        QWidget::keyPressEvent(event);
    }
}

void TScrollBar::paintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    // Qt's styles draw no focus on a scroll bar: a mark shows where the keys go.
    FocusMark::Draw(this);
}
