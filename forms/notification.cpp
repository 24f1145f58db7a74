// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "notification.h"

#include "form.h"
#include "platform.h"

#include <QAccessible>

TNotification::TNotification(TForm *owner)
    : QObject(owner)
    , form(owner)
{ }

void TNotification::Show(const QString &newText)
{
    // Screen readers speak a notification when it starts showing, so one that shows already
    // goes away first. They keep the name they read last until told that it changed.
    const auto tell = [this](QAccessible::Event change) {
        QAccessibleEvent event(this, change);
        QAccessible::updateAccessibility(&event);
    };
    if (showing) {
        showing = false;
        tell(QAccessible::ObjectHide);
    }
    if (newText != text) {
        text = newText;
        tell(QAccessible::NameChanged);
    }
    showing = true;
    tell(QAccessible::ObjectShow);
    Platform::Announce(text);
}
