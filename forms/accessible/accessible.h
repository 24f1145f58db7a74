// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader learns beyond what Qt knows by itself: that a form is a window; the
// labels, which are painted onto the surface and have no widget; the surface, which holds them
// and the drawing, and reads the drawing out as text; for each scroll bar, the label that names
// it; and the notification that speaks for the form.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// For QAccessible::installFactory.
QAccessibleInterface *AccessibleInterface(const QString &className, QObject *object);
