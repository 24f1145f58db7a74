// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A top-level window built from a stored description: its controls, their settings and the
// handlers bound to their events, all looked up by name through the meta-object system.
#pragma once

#include <QScrollArea>

class QJsonObject;
class TCanvas;
class TSurface;

class TForm : public QScrollArea
{
    Q_OBJECT
    // Set in this order from the description.
    Q_PROPERTY(QString Caption READ windowTitle WRITE setWindowTitle)
    Q_PROPERTY(QRect Bounds READ OuterBounds WRITE SetOuterBounds)
    Q_PROPERTY(QPalette::ColorRole Color READ Color WRITE SetColor)
    Q_PROPERTY(QString FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(int FontHeight READ FontHeight WRITE SetFontHeight)

public:
    // A subclass names its description with Q_CLASSINFO("Description", "<resource path>").
    TForm();

    // Builds the controls and binds members and handlers; throws on a description that does not
    // match the class.
    void Load();

    TSurface *Surface() const { return surface; }
    TCanvas *Canvas() const;

    // The place and size of the frame the window manager puts around the window.
    QRect OuterBounds() const { return outerBounds; }
    void SetOuterBounds(const QRect &bounds);
    // The background, as one of the system's colours.
    QPalette::ColorRole Color() const { return color; }
    void SetColor(QPalette::ColorRole role);
    QString FontName() const { return font().family(); }
    void SetFontName(const QString &name);
    int FontHeight() const { return font().pixelSize(); }
    void SetFontHeight(int pixels);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void LoadControl(const QJsonObject &description);
    void SetTabOrder();
    void FitOuterSize();

    TSurface *surface;
    QRect outerBounds;
    QPalette::ColorRole color = QPalette::Window;
    bool outerSizePending = false;
};
