// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// For QtTest suites that hear what a screen reader would: Qt passes accessibility events on only
// while one listens, which offscreen none ever does, so the test listens in its place for as
// long as this lives.
#pragma once

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

class TTestListener
{
public:
    explicit TTestListener(QAccessible::UpdateHandler handler)
        : platform(QGuiApplicationPrivate::platformIntegration()->accessibility())
    {
        QAccessible::installUpdateHandler(handler);
        platform->setActive(true);
    }
    ~TTestListener()
    {
        platform->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }
    TTestListener(const TTestListener &) = delete;
    TTestListener &operator=(const TTestListener &) = delete;

private:
    QPlatformAccessibility *platform;
};
