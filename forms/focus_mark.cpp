// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "focus_mark.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace FocusMark {

namespace {

constexpr double Least = 3;
constexpr int Width = 2;

double Luminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF())
        + 0.0722 * linear(rgb.blueF());
}

} // namespace

double Contrast(const QColor &first, const QColor &second)
{
    const double one = Luminance(first), other = Luminance(second);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

QColor Colour(const QPalette &palette)
{
    const QColor background = palette.color(QPalette::Window);
    const QColor highlight = palette.color(QPalette::Highlight);
    // Towards black on a light window, towards white on a dark one, in small steps, so that
    // the hue stays the style's as long as it can.
    if (Contrast(highlight, background) >= Least)
        return highlight;
    const QColor end = Luminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    for (int step = 1; step <= 20; ++step) {
        const double share = step / 20.0;
        const QColor mixed
            = QColor::fromRgbF(float(highlight.redF() * (1 - share) + end.redF() * share),
                float(highlight.greenF() * (1 - share) + end.greenF() * share),
                float(highlight.blueF() * (1 - share) + end.blueF() * share));
        if (Contrast(mixed, background) >= Least)
            return mixed;
    }
    return end;
}

void Draw(QWidget *widget)
{
    if (!widget->hasFocus())
        return;
    QPainter painter(widget);
    painter.setPen(
        QPen(Colour(widget->palette()), Width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // The pen straddles the path: half a width in, the ring lies wholly inside the widget.
    const qreal inset = Width / 2.0;
    painter.drawRect(QRectF(widget->rect()).adjusted(inset, inset, -inset, -inset));
}

} // namespace FocusMark
