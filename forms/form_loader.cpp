// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form_loader.h"

#include "application.h"
#include "button.h"
#include "form.h"
#include "label.h"
#include "scroll_bar.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QMetaProperty>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The control classes a description may name.
const QMetaObject *const ControlClasses[] = {
    &TLabel::staticMetaObject,
    &TButton::staticMetaObject,
    &TScrollBar::staticMetaObject,
};

// Turns the message into UTF-8 bytes and throws it out of TFormLoader::Load. Nothing is rolled
// back: properties written before the failure keep their new values.
[[noreturn]] void Fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

// A property that names another control, set once all of them exist.
struct Reference
{
    QObject *object;
    QMetaProperty property;
    // Looked up as a property of the form by ResolveReferences, not as an object name.
    QString name;
};

// Writes the settings of a description to the properties of the same name, in the order the
// class declares them. Left, Top, Width and Height go together, as Bounds. A property that
// holds a control takes its name, and is left to the caller in references.
void WriteProperties(QObject *object, const QJsonObject &description, QList<Reference> *references)
{
    // A working copy: each setting is removed once it is used, so whatever remains at the end
    // matched no property of the class.
    QVariantMap settings = description.toVariantMap();
    for (const auto *key : { "Class", "Name", "Controls" })
        settings.remove(QString::fromLatin1(key));
    // Left decides whether the four are joined; one of the others that is missing then counts as
    // 0. Left 8, Top 30, Width 120 and Height 16 become QRect(8, 30, 120, 16). Without Left, a
    // lone Top stays in the map and is reported as unknown.
    if (settings.contains(u"Left"_s)) {
        settings[u"Bounds"_s]
            = QRect(settings.take(u"Left"_s).toInt(), settings.take(u"Top"_s).toInt(),
                settings.take(u"Width"_s).toInt(), settings.take(u"Height"_s).toInt());
    }

    const QMetaObject *meta = object->metaObject();
    // Walks the class and not the map, because the map is sorted by key and would write a position
    // before the range that limits it. Inherited properties have the lowest indexes, so they come
    // first.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const auto setting = settings.constFind(QString::fromLatin1(property.name()));
        if (setting == settings.constEnd())
            continue;
        // Only a string meant for an object pointer is put off. The form itself passes null and so
        // has every setting written directly.
        if (references && property.metaType().flags().testFlag(QMetaType::PointerToQObject)
            && setting->typeId() == QMetaType::QString) {
            references->append({ object, property, setting->toString() });
        } else if (!property.write(object, *setting)) {
            // write() returns false when the value does not convert to the property's type or the
            // property is read-only.
            Fail(u"%1: cannot set %2"_s.arg(object->objectName(), setting.key()));
        }
        settings.erase(setting);
    }
    // Keys beginning with On name events, not properties, so they may remain; anything else is a
    // misspelt or unsupported setting.
    for (auto setting = settings.cbegin(); setting != settings.cend(); ++setting) {
        if (!setting.key().startsWith(u"On"))
            Fail(u"%1: no property %2"_s.arg(object->objectName(), setting.key()));
    }
}

} // namespace

// Runs a form's handler for a control's event. It is the one place where the program's own code
// is called from Qt, so it is where exceptions stop.
class TEventBinding : public QObject
{
    Q_OBJECT

public:
    // The control is the parent, so the binding is deleted with it and the connection goes too.
    // The form is held as a bare pointer and has to outlive the control.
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

namespace {

void LoadControl(TForm *form, const QJsonObject &description, QList<Reference> &references)
{
    const QString className = description[u"Class"].toString();
    const QString name = description[u"Name"].toString();
    // The match is exact and case-sensitive; a missing Class reads as an empty string and ends in
    // the same error as an unknown one.
    const auto meta = std::find_if(std::begin(ControlClasses), std::end(ControlClasses),
        [&](const QMetaObject *meta) { return className == QLatin1String(meta->className()); });
    if (meta == std::end(ControlClasses))
        Fail(u"%1: unknown class %2"_s.arg(name, className));

    // The constructor is found through the meta-object, so each class in ControlClasses needs an
    // invokable one that takes a TForm *.
    QObject *control = (*meta)->newInstance(Q_ARG(TForm *, form));
    // Named before its settings are written, since WriteProperties puts the object name into its
    // messages.
    control->setObjectName(name);
    WriteProperties(control, description, &references);
    const QMetaObject *formMeta = form->metaObject();
    // For a name the class does not declare, setProperty adds a dynamic property and still returns
    // false, so the result tells a real member from a missing one. It is false as well when the
    // member's pointer type does not fit the control.
    if (!form->setProperty(name.toLatin1(), QVariant::fromValue(control)))
        Fail(u"%1 has no member %2"_s.arg(QLatin1String(formMeta->className()), name));

    // Bound last, so that the settings above fire no events.
    for (auto setting = description.begin(); setting != description.end(); ++setting) {
        if (!setting.key().startsWith(u"On"))
            continue;
        const QString handlerName = setting.value().toString();
        // The key itself is the signal's name: OnClick is looked up as OnClick(), without
        // parameters. The handler is looked up likewise, and private slots are found too.
        const int event = control->metaObject()->indexOfSignal(
            QMetaObject::normalizedSignature(setting.key().toLatin1() + "()"));
        const int handler = formMeta->indexOfMethod(
            QMetaObject::normalizedSignature(handlerName.toLatin1() + "()"));
        if (event < 0 || handler < 0)
            Fail(u"%1: cannot bind %2 to %3"_s.arg(name, setting.key(), handlerName));
        auto *binding = new TEventBinding(control, form, formMeta->method(handler));
        QObject::connect(control, control->metaObject()->method(event), binding,
            binding->metaObject()->method(binding->metaObject()->indexOfSlot("Fire()")));
    }
}

// Runs after the last control is made, so a control may name one that stands later in the
// description.
void ResolveReferences(const TForm *form, const QList<Reference> &references)
{
    for (const Reference &reference : references) {
        const QVariant control = form->property(reference.name.toLatin1());
        // An undeclared name gives an invalid variant; a declared member that no control of the
        // description has filled gives a null pointer. Both count as no control.
        if (!control.isValid() || !control.value<QObject *>())
            Fail(u"%1: no control %2"_s.arg(reference.object->objectName(), reference.name));
        if (!reference.property.write(reference.object, control)) {
            Fail(u"%1: %2 cannot be %3"_s.arg(reference.object->objectName(),
                QLatin1String(reference.property.name()), reference.name));
        }
    }
}

} // namespace

void TFormLoader::Load(TForm *form, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(u"cannot read %1"_s.arg(path));
    QJsonParseError error;
    const QJsonObject description = QJsonDocument::fromJson(file.readAll(), &error).object();
    if (error.error != QJsonParseError::NoError)
        Fail(u"%1: %2"_s.arg(path, error.errorString()));
    const QLatin1String className(form->metaObject()->className());
    // Checked before anything is written, so a description of another class leaves the form
    // untouched.
    if (description[u"Class"].toString() != className)
        Fail(u"%1 does not describe %2"_s.arg(path, className));

    WriteProperties(form, description, nullptr);
    QList<Reference> references;
    for (const QJsonValue control : description[u"Controls"].toArray())
        LoadControl(form, control.toObject(), references);
    ResolveReferences(form, references);
}

#include "form_loader.moc"
