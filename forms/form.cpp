// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form.h"

#include "application.h"
#include "button.h"
#include "device_pixels.h"
#include "form_loader.h"
#include "label.h"
#include "notification.h"
#include "platform.h"
#include "surface.h"

#include <QCloseEvent>
#include <QMetaClassInfo>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// number * numerator / denominator, rounded to the nearest whole number, halves away from zero.
int MulDiv(int number, int numerator, int denominator)
{
    return int(std::lround(double(number) * numerator / denominator));
}

} // namespace

TForm::TForm()
    : surface(new TSurface(this))
    , notification(new TNotification(this))
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    // The surface fills the client area; scroll bars appear only when that cuts off a control.
    setWidget(surface);
    setWidgetResizable(true);
}

TCanvas *TForm::Canvas() const
{
    return surface->Canvas();
}

void TForm::Announce(const QString &text)
{
    notification->Show(text);
}

void TForm::Load()
{
    const QMetaObject *meta = metaObject();
    TFormLoader::Load(
        this, QString::fromLatin1(meta->classInfo(meta->indexOfClassInfo("Description")).value()));
    ScaleTo(PixelsPerInch());
    FitSurfaceToControls();
    SetTabOrder();
    // A browser zoomed or the page moved to a finer screen: the layout follows.
    connect(screen(), &QScreen::logicalDotsPerInchChanged, this, &TForm::FollowResolution);
}

int TForm::PixelsPerInch() const
{
    return DevicePixels::PixelsPerInch(screen());
}

void TForm::ScaleTo(int pixelsPerInch)
{
    // The description's sizes, kept for a later change of resolution, which scales them anew.
    const bool first = designBounds.empty();
    if (first) {
        designFontHeight = FontHeight();
        for (QObject *control : surface->children()) {
            const QVariant bounds = control->property("Bounds");
            if (bounds.typeId() == QMetaType::QRect)
                designBounds.append({ control, bounds.toRect() });
        }
    }
    scaleNumerator = designTextHeight;
    if (first && pixelsPerInch == designPixelsPerInch)
        return;
    SetFontHeight(MulDiv(designFontHeight, pixelsPerInch, designPixelsPerInch));
    const int textHeight = QFontMetrics(font()).size(Qt::TextSingleLine, u"0"_s).height();
    if (pixelsPerInch != designPixelsPerInch && textHeight != designTextHeight)
        scaleNumerator = textHeight;

    // The place and outer size of the window stay; its controls grow with the text. Setting the
    // bounds again also makes the labels measure their text in the new font.
    for (const auto &[control, old] : std::as_const(designBounds)) {
        if (!control)
            continue;
        const auto scale
            = [this](int edge) { return MulDiv(edge, scaleNumerator, designTextHeight); };
        const QPoint topLeft(scale(old.left()), scale(old.top()));
        const QPoint bottomRight(scale(old.left() + old.width()), scale(old.top() + old.height()));
        control->setProperty("Bounds", QRect(topLeft, bottomRight - QPoint(1, 1)));
    }
}

void TForm::FollowResolution()
{
    ScaleTo(PixelsPerInch());
    FitSurfaceToControls();
}

void TForm::FitSurfaceToControls()
{
    // The window scrolls once it is too small to show every control.
    QRect extent;
    for (const QWidget *child : surface->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        extent |= child->geometry();
    for (const TLabel *label : surface->findChildren<TLabel *>(Qt::FindDirectChildrenOnly))
        extent |= label->Bounds();
    surface->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
}

void TForm::SetTabOrder()
{
    QList<QWidget *> order;
    for (QWidget *child : surface->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->property("TabOrder").isValid())
            order.append(child);
    }
    // Emscripten's libc++ 14 has no std::ranges::stable_sort.
    std::stable_sort(order.begin(), order.end(), [](const QWidget *a, const QWidget *b) {
        return a->property("TabOrder").toInt() < b->property("TabOrder").toInt();
    });
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    if (!order.isEmpty())
        order.first()->setFocus();
}

void TForm::SetOuterBounds(const QRect &bounds)
{
    // The frame's size is known once the window exists (Windows) or once the window manager has
    // framed it (X11); until then the client area takes the whole size, and FitOuterSize
    // corrects it.
    outerBounds = bounds;
    outerSizePending = true;
    move(bounds.topLeft());
    resize(bounds.size());
    FitOuterSize();
}

void TForm::FitOuterSize()
{
    QMargins frame = Platform::FrameMargins(this);
    if (frame.isNull() && windowHandle())
        frame = windowHandle()->frameMargins();
    // Null while the window system has not framed the window yet.
    if (!outerSizePending || frame.isNull())
        return;
    outerSizePending = false;
    // The client area is what the frame leaves; placing it places the frame's corner too.
    setGeometry(outerBounds.marginsRemoved(frame));
}

void TForm::SetColor(QPalette::ColorRole role)
{
    color = role;
    QPalette colors = palette();
    colors.setColor(QPalette::Window, colors.color(role));
    setPalette(colors);
}

void TForm::SetFontName(const QString &name)
{
    QFont f = font();
    f.setFamily(name);
    setFont(f);
}

void TForm::SetFontHeight(int pixels)
{
    QFont f = font();
    f.setPixelSize(pixels);
    setFont(f);
}

QString TForm::SurfaceName() const
{
    return surface->accessibleName();
}

void TForm::SetSurfaceName(const QString &name)
{
    surface->setAccessibleName(name);
}

QAccessible::Role TForm::SurfaceRole() const
{
    return surface->AccessibleRole();
}

void TForm::SetSurfaceRole(QAccessible::Role role)
{
    surface->SetAccessibleRole(role);
}

bool TForm::event(QEvent *event)
{
    const bool result = QScrollArea::event(event);
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize
        || event->type() == QEvent::Show)
        FitOuterSize();
    // Styles mark the focus only once the keyboard has moved it, and Qt forgets that whenever
    // the window is shown; here the mark shows from the start.
    if (event->type() == QEvent::Show)
        setAttribute(Qt::WA_KeyboardFocusChange);
    return result;
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    const auto plainEnter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (!plainEnter) {
        // Not QScrollArea's: the keys that scroll it belong to the controls.
        QWidget::keyPressEvent(event);
        return;
    }
    for (TButton *button : surface->findChildren<TButton *>(Qt::FindDirectChildrenOnly)) {
        if (button->IsDefault()) {
            button->click();
            return;
        }
    }
}

void TForm::closeEvent(QCloseEvent *event)
{
    if (Application->MainForm() != this)
        return;
    // Closing the main window ends the program, but only once every running handler returned;
    // until then the window stays.
    Application->Terminate();
    event->setAccepted(!Application->Busy());
}
