// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The mark a focused control wears: a ring two pixels wide along its edge in the style's own
// highlight colour, made as much darker (or, on a dark window, lighter) as it takes to stand
// out 3 : 1 from the window's background, which a pupil with low vision can find. The styles'
// own marks are fainter (a pale blue at 1.6 : 1) or missing, as on scroll bars.
#pragma once

#include <QColor>

class QPalette;
class QWidget;

namespace FocusMark {

// WCAG's contrast ratio of two colours, from 1 to 21.
double Contrast(const QColor &first, const QColor &second);

// The palette's highlight, at 3 : 1 or more against its window colour.
QColor Colour(const QPalette &palette);

// Draws the mark on the widget, from its paint event, where it has the focus.
void Draw(QWidget *widget);

} // namespace FocusMark
