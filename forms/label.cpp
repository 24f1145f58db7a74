// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "label.h"

#include "form.h"
#include "surface.h"

#include <QAccessible>
#include <QPainter>

// Holds a caption and its rectangle and paints them with the surface's font and colour. Changes of
// bounds, size mode or text go through Change, which settles the rectangle and has the surface
// erase it.
TLabel::TLabel(TForm *owner)
    : QObject(owner->Surface())
    , surface(owner->Surface())
{ }

void TLabel::SetBounds(const QRect &newBounds)
{
    Change(newBounds);
}

void TLabel::SetAutoSize(bool newAutoSize)
{
    autoSize = newAutoSize;
    Change(bounds);
}

void TLabel::SetCaption(const QString &newCaption)
{
    if (newCaption == caption)
        return;
    caption = newCaption;
    Change(bounds);
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TLabel::Paint(QPainter &painter) const
{
    painter.setFont(surface->font());
    painter.setPen(surface->palette().color(QPalette::WindowText));
    painter.drawText(bounds, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
}

void TLabel::Change(const QRect &newBounds)
{
    const QRect old = bounds;
    bounds = newBounds;
    // Only the size follows the text; the top left corner stays.
    if (autoSize) {
        const QFontMetrics metrics(surface->font());
        bounds.setSize(metrics.size(Qt::TextSingleLine, caption));
    }
    // The old area too, or a shorter caption would leave the end of the longer one.
    surface->Erase(QRegion(old) + bounds);
}
