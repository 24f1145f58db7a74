// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The client area of a form: it parents the controls and shows the canvas beneath them.
#pragma once

#include "canvas.h"
#include "plot_layer.h"

#include <QAccessible>
#include <QWidget>

class TSurface : public QWidget, private TCanvas::Display
{
    Q_OBJECT

public:
    explicit TSurface(QWidget *parent);

    TCanvas *Canvas() { return &canvas; }

    // What a screen reader is told the surface is; its name is the widget's accessible name.
    QAccessible::Role AccessibleRole() const { return accessibleRole; }
    void SetAccessibleRole(QAccessible::Role role) { accessibleRole = role; }

    // What the drawing shows, in words that a screen reader reads in place of the pixels, and
    // where on the surface the drawing is.
    QString DrawingText() const { return drawingText; }
    QRect DrawingArea() const { return drawingArea; }
    void SetDrawingText(const QString &text, const QRect &area);

    // Erases the drawing in region, as the window system does with a region it invalidates:
    // background and labels only, whatever the program drew there is gone. Then shows it.
    void Erase(const QRegion &region);

protected:
    QRect Visible() const override;
    void Show(const QRegion &changed) override;
    void paintEvent(QPaintEvent *event) override;
    void initPainter(QPainter *painter) const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Background and labels into the canvas, not yet shown.
    void Paint(const QRegion &region);
    void FollowScale();

    TCanvas canvas;
    // Where the platform has a way of its own for a line's pixels.
    TPlotLayer *layer;
    QAccessible::Role accessibleRole = QAccessible::Client;
    QString drawingText;
    QRect drawingArea;
};
