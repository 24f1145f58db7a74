// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A scroll bar with the OnChange event, stepping by SmallChange and LargeChange.
#pragma once

#include <QScrollBar>

class TForm;

class TScrollBar : public QScrollBar
{
    Q_OBJECT
    // Set in this order from the form's description, so that the range holds the position.
    Q_PROPERTY(QRect Bounds READ geometry WRITE setGeometry)
    Q_PROPERTY(Qt::Orientation Kind READ orientation WRITE setOrientation)
    Q_PROPERTY(int Min READ minimum WRITE setMinimum)
    Q_PROPERTY(int Max READ maximum WRITE setMaximum)
    Q_PROPERTY(int Position READ Position WRITE setValue)
    Q_PROPERTY(int SmallChange READ singleStep WRITE setSingleStep)
    Q_PROPERTY(int LargeChange READ pageStep WRITE setPageStep)
    // 0 keeps the thumb at the style's own size, which is what Qt does for a page step this small.
    Q_PROPERTY(int PageSize MEMBER pageSize)
    Q_PROPERTY(int TabOrder MEMBER tabOrder)
    // What the position sets, for a screen reader; nothing on the screen shows it.
    Q_PROPERTY(QString AccessibleName READ accessibleName WRITE setAccessibleName)
    // What the position counts, for a screen reader that reads it as a value ("45 Grad").
    Q_PROPERTY(QString AccessibleUnit READ AccessibleUnit WRITE SetAccessibleUnit)

public:
    Q_INVOKABLE explicit TScrollBar(TForm *owner);

    int Position() const { return value(); }
    QString AccessibleUnit() const { return accessibleUnit; }
    void SetAccessibleUnit(const QString &unit) { accessibleUnit = unit; }

signals:
    // Fires on every real change of the position, including each step of a drag.
    void OnChange();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int pageSize = 0;
    int tabOrder = 0;
    QString accessibleUnit;
};
