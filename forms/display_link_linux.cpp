// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Linux desktops: X11, or Wayland with or without Xwayland.
#include "display_link.h"

#include <QByteArrayList>
#include <QGuiApplication>
#include <QtGui/qpa/qplatformnativeinterface.h>

#include <wayland-client-core.h>
#include <xcb/xcb.h>

namespace DisplayLink {

void ChoosePlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    // Qt goes native on Wayland whenever it can. Through Xwayland the window keeps its place
    // and one plot pixel stays one screen pixel, so X11 comes first wherever there is an X
    // server; Qt takes the next in the list only when the one before fails to connect.
    QByteArrayList order;
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        order += "xcb";
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland")
        order += "wayland";
    // Without either, Qt's own default fails, and the application says there is no display.
    if (!order.isEmpty())
        qputenv("QT_QPA_PLATFORM", order.join(';'));
}

bool Lost()
{
    const auto *app = qGuiApp;
    if (!app)
        return false;
    if (const auto *x11 = app->nativeInterface<QNativeInterface::QX11Application>())
        return x11->connection() && xcb_connection_has_error(x11->connection());
    // Qt 6.4 hands out the Wayland connection only through its platform interface; the
    // plugin names are "wayland", "wayland-egl" and the like.
    if (!QGuiApplication::platformName().startsWith(u"wayland"))
        return false;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto *display = native
        ? static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display"))
        : nullptr;
    return display && wl_display_get_error(display) != 0;
}

Qt::WindowStates StartState()
{
    // X11 and Wayland start programs without a request of this kind.
    return Qt::WindowNoState;
}

} // namespace DisplayLink
