// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows as a screen reader knows them, flattened for a platform whose accessibility Qt
// does not reach (the web page, which mirrors them with elements of its own), and what that
// platform's screen reader does to them, passed back. Built from Qt's accessibility, so that
// every platform tells the same names, roles and values.
#pragma once

#include <QAccessible>
#include <QJsonObject>

namespace AccessibleMirror {

// The shown windows, each with the controls and texts a screen reader reads in them, in
// reading order (by line, then left to right):
//   { "focus": id, "windows": [ { "id", "role": "window" | "dialog" | "alertdialog", "name",
//     "description", "modal", "rect", "nodes": [ { "id", "role": "text" | "button" |
//     "slider" | "image", "name", "description", "rect", "disabled",
//     and for sliders "min", "max", "step", "value", "valueText" } ] } ] }
// Rectangles are [x, y, width, height] from the screen's top left corner in the page's pixels
// (the screen's own on the desktop); ids are Qt's for the interface, 0 for none.
QJsonObject Describe();

enum class Action { Focus, Press, SetValue };

// Does what a screen reader asked of the interface with that id, as Qt's platforms do for
// theirs; nothing where it is gone or cannot.
void Act(QAccessible::Id id, Action action, double value = 0);

} // namespace AccessibleMirror
