// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessible_mirror.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QScreen>
#include <QWindow>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace AccessibleMirror {

namespace {

// Only the position moves, the size stays: with the primary screen at (1920, 0), a rectangle at
// (2020, 50) sized 300 by 40 becomes [100, 50, 300, 40].
QJsonArray Corners(const QRect &rect)
{
    // The window's pixels are the page's.
    const QRect onPage = rect.translated(-QGuiApplication::primaryScreen()->geometry().topLeft());
    return { onPage.x(), onPage.y(), onPage.width(), onPage.height() };
}

QString WindowRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::AlertMessage:
        return u"alertdialog"_s;
    case QAccessible::Dialog:
        return u"dialog"_s;
    default:
        return u"window"_s;
    }
}

// What the node is to the mirror; empty for what it leaves out (and reads inside, if anything).
QString NodeRole(QAccessibleInterface *node)
{
    const bool named = !node->text(QAccessible::Name).isEmpty();
    switch (node->role()) {
    case QAccessible::PushButton:
        return u"button"_s;
    // The value interface is a condition here because DescribeSlider uses it without a check of
    // its own.
    case QAccessible::ScrollBar:
    case QAccessible::Slider:
        // Not the window's own scroll bars, which only the mouse moves.
        return node->valueInterface() && (named || node->state().focusable) ? u"slider"_s
                                                                            : QString();
    case QAccessible::StaticText:
        return named ? u"text"_s : QString();
    case QAccessible::Chart:
    case QAccessible::Graphic:
        return named ? u"image"_s : QString();
    // A role not listed adds no entry, but DescribeNodes still goes through the children, so
    // controls inside plain containers are found.
    default:
        return {};
    }
}

// A picture that reads out as text is read from that text, where it is drawn.
void DescribePicture(QAccessibleInterface *node, QJsonObject &entry)
{
    // Without text, the description and rectangle that DescribeNodes has already entered stay;
    // with text, both are replaced. The first character's rectangle stands for the whole drawing,
    // as TAccessibleSurface gives the same one for every character.
    QAccessibleTextInterface *text = node->textInterface();
    if (!text || text->characterCount() == 0)
        return;
    entry[u"description"_s] = text->text(0, text->characterCount());
    entry[u"rect"_s] = Corners(text->characterRect(0));
}

void DescribeSlider(QAccessibleInterface *node, QJsonObject &entry)
{
    QAccessibleValueInterface *value = node->valueInterface();
    entry[u"min"_s] = value->minimumValue().toDouble();
    entry[u"max"_s] = value->maximumValue().toDouble();
    entry[u"step"_s] = value->minimumStepSize().toDouble();
    entry[u"value"_s] = value->currentValue().toDouble();
    entry[u"valueText"_s] = node->text(QAccessible::Value);
}

// Walks the tree depth first and appends to one flat array, so nesting is lost and the order is
// the tree's until SortForReading runs. An invisible node is skipped together with everything
// below it.
void DescribeNodes(QAccessibleInterface *parent, QJsonArray &nodes, QAccessible::Id &focus)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface *node = parent->child(i);
        if (!node || node->state().invisible)
            continue;
        const QString role = NodeRole(node);
        if (!role.isEmpty()) {
            // Act finds the node again by this id. Ids are unsigned, so they are widened to qint64
            // to keep large ones from turning negative.
            const QAccessible::Id id = QAccessible::uniqueId(node);
            QJsonObject entry { { u"id"_s, qint64(id) }, { u"role"_s, role },
                { u"name"_s, node->text(QAccessible::Name) },
                { u"description"_s, node->text(QAccessible::Description) },
                { u"rect"_s, Corners(node->rect()) },
                { u"disabled"_s, bool(node->state().disabled) } };
            if (role == u"image")
                DescribePicture(node, entry);
            if (role == u"slider")
                DescribeSlider(node, entry);
            nodes.append(entry);
            // Only a node that has an entry can become the focus; if several report it, the last
            // one visited wins.
            if (node->state().focused)
                focus = id;
            // Text, buttons and sliders end the walk, so their inner parts are not listed again.
            // An image is walked further, since a surface with such a role also holds labels and
            // controls.
            if (role != u"image")
                continue;
        }
        DescribeNodes(node, nodes, focus);
    }
}

// By line, then from the left, as the eye reads the window.
void SortForReading(QJsonArray &nodes)
{
    QList<QJsonObject> sorted;
    for (const QJsonValue &node : std::as_const(nodes))
        sorted.append(node.toObject());
    // Compares the top edge first and the left edge second: nodes at (200, 10), (20, 40) and (50,
    // 10) come out as (50, 10), (200, 10), (20, 40). Being stable, the sort leaves nodes at the
    // same position in tree order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QJsonObject &a, const QJsonObject &b) {
        const QJsonArray first = a[u"rect"_s].toArray(), second = b[u"rect"_s].toArray();
        return std::pair(first[1].toDouble(), first[0].toDouble())
            < std::pair(second[1].toDouble(), second[0].toDouble());
    });
    // Emptied before refilling, or every node would be listed twice.
    nodes = {};
    for (const QJsonObject &node : std::as_const(sorted))
        nodes.append(node);
}

} // namespace

QJsonObject Describe()
{
    // Shared by the walks through all windows; stays 0 if no listed node has the focus.
    QAccessible::Id focus = 0;
    QJsonArray windows;
    QAccessibleInterface *application
        = QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    for (int i = 0; application && i < application->childCount(); ++i) {
        QAccessibleInterface *window = application->child(i);
        if (!window || window->state().invisible)
            continue;
        QJsonArray nodes;
        DescribeNodes(window, nodes, focus);
        SortForReading(nodes);
        const QAccessible::Role role = window->role();
        windows.append(QJsonObject { { u"id"_s, qint64(QAccessible::uniqueId(window)) },
            { u"role"_s, WindowRole(role) }, { u"name"_s, window->text(QAccessible::Name) },
            // A message box's message is what the box is about.
            { u"description"_s,
                window->text(role == QAccessible::AlertMessage ? QAccessible::Value
                                                               : QAccessible::Description) },
            { u"modal"_s, window->window() && window->window()->isModal() },
            { u"rect"_s, Corners(window->rect()) }, { u"nodes"_s, nodes } });
    }
    return { { u"focus"_s, qint64(focus) }, { u"windows"_s, windows } };
}

void Act(QAccessible::Id id, Action action, double value)
{
    QAccessibleInterface *node = QAccessible::accessibleInterface(id);
    if (!node || !node->isValid())
        return;
    // The receiver decides how the number is applied: TAccessibleScrollBar rounds it, so 2.6 sets
    // 3. A node without a value interface is left alone.
    if (action == Action::SetValue) {
        if (QAccessibleValueInterface *values = node->valueInterface())
            values->setCurrentValue(value);
        return;
    }
    QAccessibleActionInterface *actions = node->actionInterface();
    const QString name = action == Action::Focus ? QAccessibleActionInterface::setFocusAction()
                                                 : QAccessibleActionInterface::pressAction();
    // The action runs only if the node itself offers it by name.
    if (actions && actions->actionNames().contains(name))
        actions->doAction(name);
}

} // namespace AccessibleMirror
