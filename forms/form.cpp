// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form.h"

#include "application.h"
#include "button.h"
#include "device_pixels.h"
#include "label.h"
#include "notification.h"
#include "platform.h"
#include "scroll_bar.h"
#include "surface.h"

#include <QCloseEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The control classes a description may name.
const QMetaObject *const ControlClasses[] = {
    &TLabel::staticMetaObject,
    &TButton::staticMetaObject,
    &TScrollBar::staticMetaObject,
};

[[noreturn]] void Fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

// number * numerator / denominator, rounded to the nearest whole number, halves away from zero.
int MulDiv(int number, int numerator, int denominator)
{
    return int(std::lround(double(number) * numerator / denominator));
}

} // namespace

// Writes the settings of a description to the properties of the same name, in the order the
// class declares them. Left, Top, Width and Height go together, as Bounds. A property that
// holds a control takes its name, and is left to the caller in references.
void TForm::WriteProperties(
    QObject *object, const QJsonObject &description, QList<Reference> *references)
{
    QVariantMap settings = description.toVariantMap();
    for (const auto *key : { "Class", "Name", "Controls" })
        settings.remove(QString::fromLatin1(key));
    if (settings.contains(u"Left"_s)) {
        settings[u"Bounds"_s]
            = QRect(settings.take(u"Left"_s).toInt(), settings.take(u"Top"_s).toInt(),
                settings.take(u"Width"_s).toInt(), settings.take(u"Height"_s).toInt());
    }

    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const auto setting = settings.constFind(QString::fromLatin1(property.name()));
        if (setting == settings.constEnd())
            continue;
        if (references && property.metaType().flags().testFlag(QMetaType::PointerToQObject)
            && setting->typeId() == QMetaType::QString) {
            references->append({ object, property, setting->toString() });
        } else if (!property.write(object, *setting)) {
            Fail(u"%1: cannot set %2"_s.arg(object->objectName(), setting.key()));
        }
        settings.erase(setting);
    }
    for (auto setting = settings.cbegin(); setting != settings.cend(); ++setting) {
        if (!setting.key().startsWith(u"On"))
            Fail(u"%1: no property %2"_s.arg(object->objectName(), setting.key()));
    }
}

// Runs a form's handler for a control's event. It is the one place where the program's own code
// is called from Qt, so it is where exceptions stop.
class TEventBinding : public QObject
{
    Q_OBJECT

public:
    TEventBinding(QObject *control, TForm *form, const QMetaMethod &handler)
        : QObject(control)
        , form(form)
        , handler(handler)
    { }

public slots:
    void Fire() { Application->Dispatch(form, handler); }

private:
    TForm *form;
    QMetaMethod handler;
};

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
    const QString path
        = QString::fromLatin1(meta->classInfo(meta->indexOfClassInfo("Description")).value());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(u"cannot read %1"_s.arg(path));
    QJsonParseError error;
    const QJsonObject description = QJsonDocument::fromJson(file.readAll(), &error).object();
    if (error.error != QJsonParseError::NoError)
        Fail(u"%1: %2"_s.arg(path, error.errorString()));
    if (description[u"Class"].toString() != QLatin1String(meta->className()))
        Fail(u"%1 does not describe %2"_s.arg(path, QLatin1String(meta->className())));

    WriteProperties(this, description, nullptr);
    QList<Reference> references;
    for (const QJsonValue control : description[u"Controls"].toArray())
        LoadControl(control.toObject(), references);
    ResolveReferences(references);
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

void TForm::LoadControl(const QJsonObject &description, QList<Reference> &references)
{
    const QString className = description[u"Class"].toString();
    const QString name = description[u"Name"].toString();
    const auto meta = std::find_if(std::begin(ControlClasses), std::end(ControlClasses),
        [&](const QMetaObject *meta) { return className == QLatin1String(meta->className()); });
    if (meta == std::end(ControlClasses))
        Fail(u"%1: unknown class %2"_s.arg(name, className));

    QObject *control = (*meta)->newInstance(Q_ARG(TForm *, this));
    control->setObjectName(name);
    WriteProperties(control, description, &references);
    if (!setProperty(name.toLatin1(), QVariant::fromValue(control)))
        Fail(u"%1 has no member %2"_s.arg(QLatin1String(metaObject()->className()), name));

    // Bound last, so that the settings above fire no events.
    for (auto setting = description.begin(); setting != description.end(); ++setting) {
        if (!setting.key().startsWith(u"On"))
            continue;
        const QString handlerName = setting.value().toString();
        const int event = control->metaObject()->indexOfSignal(
            QMetaObject::normalizedSignature(setting.key().toLatin1() + "()"));
        const int handler = metaObject()->indexOfMethod(
            QMetaObject::normalizedSignature(handlerName.toLatin1() + "()"));
        if (event < 0 || handler < 0)
            Fail(u"%1: cannot bind %2 to %3"_s.arg(name, setting.key(), handlerName));
        auto *binding = new TEventBinding(control, this, metaObject()->method(handler));
        connect(control, control->metaObject()->method(event), binding,
            binding->metaObject()->method(binding->metaObject()->indexOfSlot("Fire()")));
    }
}

void TForm::ResolveReferences(const QList<Reference> &references)
{
    for (const Reference &reference : references) {
        const QVariant control = property(reference.name.toLatin1());
        if (!control.isValid() || !control.value<QObject *>())
            Fail(u"%1: no control %2"_s.arg(reference.object->objectName(), reference.name));
        if (!reference.property.write(reference.object, control)) {
            Fail(u"%1: %2 cannot be %3"_s.arg(reference.object->objectName(),
                QLatin1String(reference.property.name()), reference.name));
        }
    }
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

#include "form.moc"
