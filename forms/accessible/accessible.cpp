// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessible.h"

#include "form.h"
#include "label.h"
#include "notification.h"
#include "scroll_bar.h"
#include "surface.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

using Relations = QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>;

QList<TLabel *> LabelsOf(const QWidget *surface)
{
    return surface->findChildren<TLabel *>(Qt::FindDirectChildrenOnly);
}

// What has no widget of its own, a label or the notification: a child of the widget that holds
// it, in that widget's window, with a role, a name and no children, invisible unless shown.
class TAccessibleLeaf : public QAccessibleObject
{
public:
    TAccessibleLeaf(QObject *object, QAccessible::Role role)
        : QAccessibleObject(object)
        , leafRole(role)
    { }

    QWindow *window() const override { return holder()->window()->windowHandle(); }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(holder());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? name() : QString();
    }
    QAccessible::Role role() const override { return leafRole; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !shown();
        return state;
    }

private:
    virtual QWidget *holder() const = 0;
    virtual QString name() const = 0;
    virtual bool shown() const = 0;

    const QAccessible::Role leafRole;
};

// A label: static text named by its caption, the label of its focus control.
class TAccessibleLabel : public TAccessibleLeaf
{
public:
    explicit TAccessibleLabel(TLabel *label)
        : TAccessibleLeaf(label, QAccessible::StaticText)
    { }

    TLabel *label() const { return static_cast<TLabel *>(object()); }

    QRect rect() const override
    {
        const TSurface *surface = label()->Surface();
        if (!surface->isVisible())
            return {};
        const QRect bounds = label()->Bounds();
        return { surface->mapToGlobal(bounds.topLeft()), bounds.size() };
    }
    Relations relations(QAccessible::Relation match) const override
    {
        Relations relations;
        if (match & QAccessible::Labelled && label()->FocusControl()) {
            relations.append({ QAccessible::queryAccessibleInterface(label()->FocusControl()),
                QAccessible::Labelled });
        }
        return relations;
    }

private:
    QWidget *holder() const override { return label()->Surface(); }
    QString name() const override { return label()->Caption(); }
    bool shown() const override { return label()->Surface()->isVisible(); }
};

// A form: a window, with the children Qt gives a scroll area (its viewport, the scroll bars it
// shows and their corner) and its notification last. Qt's own scroll area is only a client
// area, which screen readers neither announce as a window nor take the title from.
class TAccessibleForm : public QAccessibleWidget
{
public:
    explicit TAccessibleForm(TForm *form)
        : QAccessibleWidget(form, QAccessible::Window)
    { }

    TForm *form() const { return static_cast<TForm *>(widget()); }

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QObjectList all = children();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all[index])
                                                : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(children().indexOf(child->object())) : -1;
    }

private:
    QObjectList children() const
    {
        QObjectList children { form()->viewport() };
        for (const QScrollBar *bar :
            { form()->horizontalScrollBar(), form()->verticalScrollBar() }) {
            if (bar->isVisible())
                children.append(bar->parentWidget());
        }
        if (QWidget *corner = form()->cornerWidget(); corner && corner->isVisible())
            children.append(corner);
        children.append(form()->Notification());
        return children;
    }
};

// The surface: the labels, then Qt's view of its child widgets. Screen readers that read by
// lines keep this order within a line, so each label comes before the control it names. What
// the drawing shows is its text, placed where the drawing is.
class TAccessibleSurface : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TAccessibleSurface(TSurface *surface)
        : QAccessibleWidget(surface)
    { }

    TSurface *surface() const { return static_cast<TSurface *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::Role role() const override { return surface()->AccessibleRole(); }
    int childCount() const override
    {
        return int(LabelsOf(widget()).size()) + QAccessibleWidget::childCount();
    }
    QAccessibleInterface *child(int index) const override
    {
        const QList<TLabel *> labels = LabelsOf(widget());
        if (index >= 0 && index < labels.size())
            return QAccessible::queryAccessibleInterface(labels[index]);
        return QAccessibleWidget::child(index - int(labels.size()));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const QList<TLabel *> labels = LabelsOf(widget());
        if (auto *label = qobject_cast<TLabel *>(child->object()))
            return int(labels.indexOf(label));
        const int index = QAccessibleWidget::indexOfChild(child);
        return index < 0 ? -1 : int(labels.size()) + index;
    }

    // The text is read, not edited: no caret, no selection, every character over the drawing.
    using QAccessibleWidget::text;
    QString text(int startOffset, int endOffset) const override
    {
        return surface()->DrawingText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(surface()->DrawingText().size()); }
    QRect characterRect(int) const override
    {
        const QRect area = surface()->DrawingArea();
        return { surface()->mapToGlobal(area.topLeft()), area.size() };
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return characterRect(0).contains(point) && characterCount() > 0 ? 0 : -1;
    }
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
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
        addControllingSignal(u"valueChanged(int)"_s);
    }

    TScrollBar *scrollBar() const { return static_cast<TScrollBar *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) {
            const QString unit = scrollBar()->AccessibleUnit();
            return QString::number(scrollBar()->value()) + (unit.isEmpty() ? u""_s : u' ' + unit);
        }
        return QAccessibleWidget::text(t);
    }
    Relations relations(QAccessible::Relation match) const override
    {
        Relations relations = QAccessibleWidget::relations(match);
        if (match & QAccessible::Label) {
            for (TLabel *label : LabelsOf(widget()->parentWidget())) {
                if (label->FocusControl() == widget())
                    relations.append(
                        { QAccessible::queryAccessibleInterface(label), QAccessible::Label });
            }
        }
        return relations;
    }

    QVariant currentValue() const override { return scrollBar()->value(); }
    void setCurrentValue(const QVariant &value) override
    {
        scrollBar()->setValue(qRound(value.toDouble()));
    }
    QVariant maximumValue() const override { return scrollBar()->maximum(); }
    QVariant minimumValue() const override { return scrollBar()->minimum(); }
    QVariant minimumStepSize() const override { return scrollBar()->singleStep(); }
};

// The notification: named by its text, showing only once it has been shown, and nowhere on
// the screen, so that nothing reads it in place of a control.
class TAccessibleNotification : public TAccessibleLeaf
{
public:
    explicit TAccessibleNotification(TNotification *notification)
        : TAccessibleLeaf(notification, QAccessible::Notification)
    { }

    TNotification *notification() const { return static_cast<TNotification *>(object()); }

    QRect rect() const override { return {}; }

private:
    QWidget *holder() const override { return notification()->Form(); }
    QString name() const override { return notification()->Text(); }
    bool shown() const override
    {
        return notification()->Showing() && notification()->Form()->isVisible();
    }
};

} // namespace

QAccessibleInterface *AccessibleInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String(TLabel::staticMetaObject.className()))
        return new TAccessibleLabel(static_cast<TLabel *>(object));
    if (className == QLatin1String(TSurface::staticMetaObject.className()))
        return new TAccessibleSurface(static_cast<TSurface *>(object));
    if (className == QLatin1String(TScrollBar::staticMetaObject.className()))
        return new TAccessibleScrollBar(static_cast<TScrollBar *>(object));
    if (className == QLatin1String(TForm::staticMetaObject.className()))
        return new TAccessibleForm(static_cast<TForm *>(object));
    if (className == QLatin1String(TNotification::staticMetaObject.className()))
        return new TAccessibleNotification(static_cast<TNotification *>(object));
    return nullptr;
}
