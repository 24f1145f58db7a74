// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A caption painted straight onto its form's surface; it has no window of its own.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QPainter;
class TForm;
class TSurface;

class TLabel : public QObject
{
    Q_OBJECT
    // Set in this order from the form's description.
    Q_PROPERTY(QRect Bounds READ Bounds WRITE SetBounds)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    // The control the label names, for a screen reader.
    Q_PROPERTY(QWidget *FocusControl READ FocusControl WRITE SetFocusControl)

public:
    Q_INVOKABLE explicit TLabel(TForm *owner);

    QRect Bounds() const { return bounds; }
    void SetBounds(const QRect &bounds);
    bool AutoSize() const { return autoSize; }
    void SetAutoSize(bool autoSize);
    QString Caption() const { return caption; }
    // Repaints the old and the new area, wiping whatever was drawn there, and tells a screen
    // reader the new name.
    void SetCaption(const QString &caption);
    QWidget *FocusControl() const { return focusControl; }
    void SetFocusControl(QWidget *control) { focusControl = control; }
    TSurface *Surface() const { return surface; }

    void Paint(QPainter &painter) const;

private:
    void Change(const QRect &bounds);

    TSurface *surface;
    QRect bounds;
    bool autoSize = false;
    QString caption;
    QPointer<QWidget> focusControl;
};
