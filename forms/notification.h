// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A notice that only a screen reader shows. Whenever it is shown with a text, it appears anew,
// and the screen reader speaks it at once, wherever the focus is; nothing on the screen
// changes.
#pragma once

#include <QObject>
#include <QString>

class TForm;

class TNotification : public QObject
{
    Q_OBJECT

public:
    explicit TNotification(TForm *owner);

    TForm *Form() const { return form; }
    QString Text() const { return text; }
    bool Showing() const { return showing; }

    void Show(const QString &text);

private:
    TForm *form;
    QString text;
    bool showing = false;
};
