// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "button.h"

#include "focus_mark.h"
#include "form.h"
#include "surface.h"

#include <QKeyEvent>

TButton::TButton(TForm *owner)
    : QPushButton(owner->Surface())
{
    connect(this, &QPushButton::clicked, this, &TButton::OnClick);
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    // The arrow keys walk the tab order rather than doing nothing.
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextChild();
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusPreviousChild();
        break;
    default:
        QPushButton::keyPressEvent(event);
    }
}

void TButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    // Over the style's own focus frame, which is too faint to find.
    FocusMark::Draw(this);
}
