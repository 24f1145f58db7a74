// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What Linux and Windows desktops have alike: a program file, Qt's accessibility for the
// screen reader, the screen's own pixels, and event loops that nest.
#include "platform.h"

#include <QCoreApplication>

namespace Platform {

void AdaptQt(const Mirror &)
{
    // Qt's accessibility reaches the screen reader, and its window system keeps boxes on top.
}

QString ProgramFile()
{
    return QCoreApplication::applicationFilePath();
}

void Announce(const QString &)
{
    // Qt's accessibility tells the screen reader of the notification.
}

bool NestedEventLoops()
{
    return true;
}

// The window system's own drawing takes a repaint's pixels to the screen at once.
bool ScreenLayer::Available()
{
    return false;
}

void ScreenLayer::Open() { }

bool ScreenLayer::Fits()
{
    return false;
}

void ScreenLayer::Fill(QRgb, const std::vector<QRect> &) { }

void ScreenLayer::Put(const QImage &, const QRect &, const QPoint &) { }

void ScreenLayer::Clear(const std::vector<QRect> &) { }

} // namespace Platform
