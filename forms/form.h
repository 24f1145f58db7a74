// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A top-level window built from a stored description (TFormLoader), scaled to its screen's
// resolution, and framed as the description places it.
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QScrollArea>

class TCanvas;
class TNotification;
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
    // The screen the description was laid out for, and the height of "0" in its font there.
    Q_PROPERTY(int PixelsPerInch MEMBER designPixelsPerInch)
    Q_PROPERTY(int TextHeight MEMBER designTextHeight)
    // What the surface is to a screen reader.
    Q_PROPERTY(QString SurfaceName READ SurfaceName WRITE SetSurfaceName)
    Q_PROPERTY(QAccessible::Role SurfaceRole READ SurfaceRole WRITE SetSurfaceRole)

public:
    // A subclass names its description with Q_CLASSINFO("Description", "<resource path>").
    TForm();

    // Builds the controls, binds members and handlers, and scales the layout to the screen's
    // resolution; throws on a description that does not match the class.
    void Load();

    TSurface *Surface() const { return surface; }
    TCanvas *Canvas() const;

    // Has a screen reader say the text once, at once, wherever the focus is; the screen stays
    // as it is.
    void Announce(const QString &text);
    TNotification *Notification() const { return notification; }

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
    QString SurfaceName() const;
    void SetSurfaceName(const QString &name);
    QAccessible::Role SurfaceRole() const;
    void SetSurfaceRole(QAccessible::Role role);

    // The resolution the layout follows: the logical DPI of the window's screen.
    int PixelsPerInch() const;
    // The factor the controls' edges were scaled by, as numerator / denominator.
    int ScaleNumerator() const { return scaleNumerator; }
    int ScaleDenominator() const { return designTextHeight; }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ScaleTo(int pixelsPerInch);
    void FollowResolution();
    void FitSurfaceToControls();
    void SetTabOrder();
    void FitOuterSize();

    TSurface *surface;
    TNotification *notification;
    QRect outerBounds;
    QPalette::ColorRole color = QPalette::Window;
    bool outerSizePending = false;
    int designPixelsPerInch = 96;
    int designTextHeight = 13;
    int scaleNumerator = 13;
    int designFontHeight = 0;
    QList<std::pair<QPointer<QObject>, QRect>> designBounds;
};
