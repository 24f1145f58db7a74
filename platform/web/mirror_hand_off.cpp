// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mirror_hand_off.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QScreen>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <emscripten.h>

#include <utility>

// The page's side of the mirror, in the form layer's page_mirror.js.
extern "C" void TavendorMirror(
    const char *description, const char *containerId, const char *screenId);

namespace {

Platform::Mirror &Registered()
{
    static Platform::Mirror mirror;
    return mirror;
}

} // namespace

// Called by the page's elements for what a screen reader does to them.
extern "C" EMSCRIPTEN_KEEPALIVE void TavendorMirrorAct(unsigned id, int action, double value)
{
    if (const auto &act = Registered().act)
        act(id, action, value);
}

namespace MirrorHandOff {

void Start(const Platform::Mirror &mirror)
{
    Registered() = mirror;
    // Qt's web platform has no screen reader of its own that would turn accessibility on.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QAccessible::installUpdateHandler([](QAccessibleEvent *) { Soon(); });
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, Soon);
    QObject::connect(QGuiApplication::primaryScreen(), &QScreen::geometryChanged, Soon);
    Soon();
}

// The page's elements follow the windows once per turn of the event loop, however many changes
// it brought.
void Soon()
{
    static bool pending = false;
    if (std::exchange(pending, true))
        return;
    QTimer::singleShot(0, [] {
        pending = false;
        const auto &describe = Registered().describe;
        if (!describe)
            return;
        TavendorMirror(QJsonDocument(describe()).toJson(QJsonDocument::Compact).constData(),
            TAVENDOR_MIRROR_ID, TAVENDOR_SCREEN_ID);
    });
}

} // namespace MirrorHandOff
