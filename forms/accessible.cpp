// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessible.h"

#include "label.h"
#include "scroll_bar.h"
#include "surface.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>

using namespace Qt::StringLiterals;

namespace {

using Relations = QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>;

// Searches afresh at each call, so labels added or removed since are seen at once. The order of
// this list fixes the child indexes that the surface's interface gives its labels.
QList<TLabel *> LabelsOf(const QWidget *surface)
{
    // Direct children only: a label on a nested surface is a child of that one and must not be
    // counted here too.
    return surface->findChildren<TLabel *>(Qt::FindDirectChildrenOnly);
}

// A label: static text named by its caption, the label of its focus control.
class TAccessibleLabel : public QAccessibleObject
{
public:
    explicit TAccessibleLabel(TLabel *label)
        : QAccessibleObject(label)
    { }

    // The cast holds because the constructor takes nothing but a TLabel.
    TLabel *label() const { return static_cast<TLabel *>(object()); }

    QWindow *window() const override { return label()->Surface()->window()->windowHandle(); }
    QAccessibleInterface *parent() const override
    {
        // The surface's child() hands out this same label, so the tree agrees in both directions.
        return QAccessible::queryAccessibleInterface(label()->Surface());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? label()->Caption() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !label()->Surface()->isVisible();
        return state;
    }
    QRect rect() const override
    {
        const TSurface *surface = label()->Surface();
        if (!surface->isVisible())
            return {};
        const QRect bounds = label()->Bounds();
        // Bounds count from the surface's corner: a label at (10, 20) on a surface at (100, 200)
        // of the screen is reported at (110, 220), its size unchanged.
        return { surface->mapToGlobal(bounds.topLeft()), bounds.size() };
    }
    Relations relations(QAccessible::Relation match) const override
    {
        Relations relations;
        // match is a set of flags. The relation describes the object returned: the control is the
        // one labelled, and the scroll bar's interface answers with the mirror image, Label.
        if (match & QAccessible::Labelled && label()->FocusControl()) {
            relations.append({ QAccessible::queryAccessibleInterface(label()->FocusControl()),
                QAccessible::Labelled });
        }
        return relations;
    }
};

// The surface: Qt's view of a widget with its child widgets, and the labels besides.
class TAccessibleSurface : public QAccessibleWidget
{
public:
    explicit TAccessibleSurface(TSurface *surface)
        : QAccessibleWidget(surface)
    { }

    QAccessible::Role role() const override
    {
        return static_cast<TSurface *>(widget())->AccessibleRole();
    }
    int childCount() const override
    {
        // Child widgets take the first indexes and labels follow: with 3 widgets and 2 labels the
        // count is 5, and the labels are 3 and 4. child() and indexOfChild() must keep to the same
        // order.
        return QAccessibleWidget::childCount() + int(LabelsOf(widget()).size());
    }
    QAccessibleInterface *child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        // A negative index goes this way too, so the lookup among the labels never starts below 0.
        if (index < widgets)
            return QAccessibleWidget::child(index);
        const QList<TLabel *> labels = LabelsOf(widget());
        // With 3 widgets and 2 labels, index 4 gives the second label and 5 gives null.
        return index - widgets < labels.size()
            ? QAccessible::queryAccessibleInterface(labels[index - widgets])
            : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (auto *label = qobject_cast<TLabel *>(child->object())) {
            const int index = int(LabelsOf(widget()).indexOf(label));
            // A label of another surface must stay -1: added to 3 widgets, it would come out as 2,
            // the last widget.
            return index < 0 ? -1 : QAccessibleWidget::childCount() + index;
        }
        return QAccessibleWidget::indexOfChild(child);
    }
};

// A scroll bar as Qt presents one, and labelled by the labels whose focus control it is. Qt's
// own looks for QLabel buddies only, and its class is private, so the value part is repeated.
class TAccessibleScrollBar : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit TAccessibleScrollBar(TScrollBar *scrollBar)
        : QAccessibleWidget(scrollBar, QAccessible::ScrollBar)
    {
        // Lets the base class's relations() find the objects connected to this signal, which the
        // bar controls.
        addControllingSignal(u"valueChanged(int)"_s);
    }

    TScrollBar *scrollBar() const { return static_cast<TScrollBar *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // With two base classes the value part lies at another address than the object's start, so
        // the cast must come before the pointer turns into void *.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(scrollBar()->value());
        return QAccessibleWidget::text(t);
    }
    Relations relations(QAccessible::Relation match) const override
    {
        Relations relations = QAccessibleWidget::relations(match);
        if (match & QAccessible::Label) {
            // The labels are the bar's siblings, children of the same parent. More than one may
            // name it as focus control, and each is added to the relations Qt found.
            for (TLabel *label : LabelsOf(widget()->parentWidget())) {
                if (label->FocusControl() == widget())
                    relations.append(
                        { QAccessible::queryAccessibleInterface(label), QAccessible::Label });
            }
        }
        return relations;
    }

    QVariant currentValue() const override { return scrollBar()->value(); }
    void setCurrentValue(const QVariant &value) override { scrollBar()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return scrollBar()->maximum(); }
    QVariant minimumValue() const override { return scrollBar()->minimum(); }
    QVariant minimumStepSize() const override { return scrollBar()->singleStep(); }
};

} // namespace

// Has the form of a QAccessible interface factory. Qt asks with the object's own class name first
// and then with those of its base classes, so a class derived from one of these is served once its
// base's name comes up.
QAccessibleInterface *AccessibleInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String(TLabel::staticMetaObject.className()))
        return new TAccessibleLabel(static_cast<TLabel *>(object));
    if (className == QLatin1String(TSurface::staticMetaObject.className()))
        return new TAccessibleSurface(static_cast<TSurface *>(object));
    if (className == QLatin1String(TScrollBar::staticMetaObject.className()))
        return new TAccessibleScrollBar(static_cast<TScrollBar *>(object));
    // Null leaves the class to Qt's other factories.
    return nullptr;
}
