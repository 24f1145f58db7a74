// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scroll_bar.h"

#include "focus_mark.h"
#include "form.h"
#include "surface.h"

#include <QKeyEvent>

#include <utility>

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
    static constexpr std::pair<int, SliderAction> Actions[] = {
        { Qt::Key_Left, SliderSingleStepSub },
        { Qt::Key_Up, SliderSingleStepSub },
        { Qt::Key_Right, SliderSingleStepAdd },
        { Qt::Key_Down, SliderSingleStepAdd },
        { Qt::Key_PageUp, SliderPageStepSub },
        { Qt::Key_PageDown, SliderPageStepAdd },
        { Qt::Key_Home, SliderToMinimum },
        { Qt::Key_End, SliderToMaximum },
    };
    for (const auto &[key, action] : Actions) {
        if (event->key() == key) {
            triggerAction(action);
            return;
        }
    }
    // Let the form see the rest, Enter among them.
    QWidget::keyPressEvent(event);
}

void TScrollBar::paintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    // Qt's styles draw no focus on a scroll bar: a mark shows where the keys go.
    FocusMark::Draw(this);
}
