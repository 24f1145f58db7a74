// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A push button with the OnClick event.
#pragma once

#include <QPushButton>

class TForm;

class TButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QRect Bounds READ geometry WRITE setGeometry)
    Q_PROPERTY(QString Caption READ text WRITE setText)
    // The form's default button is clicked by Enter from any control.
    Q_PROPERTY(bool Default MEMBER isDefault)
    Q_PROPERTY(int TabOrder MEMBER tabOrder)

public:
    Q_INVOKABLE explicit TButton(TForm *owner);

    bool IsDefault() const { return isDefault; }

signals:
    void OnClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool isDefault = false;
    int tabOrder = 0;
};
