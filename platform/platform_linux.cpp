// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Linux desktops: X11, or Wayland with or without Xwayland.
#include "platform.h"

#include <QByteArrayList>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QtGui/qpa/qplatformnativeinterface.h>

#include <sys/timerfd.h>
#include <unistd.h>
#include <wayland-client-core.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <utility>

namespace Platform {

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

bool DisplayLost()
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

QMargins FrameMargins(const QWidget *)
{
    // Qt learns the frame from the window manager once it has framed the window.
    return {};
}

bool WakeAfter(std::chrono::nanoseconds delay, std::function<void()> then)
{
    // A timer descriptor of the kernel's, counting nanoseconds, in the event loop's poll: the
    // loop wakes once, when it expires. It lives as long as the application.
    static QPointer<QSocketNotifier> notifier;
    static std::function<void()> woken;
    woken = std::move(then);
    if (!notifier) {
        auto *app = QCoreApplication::instance();
        const int fd = app ? timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC) : -1;
        if (fd < 0)
            return false;
        notifier = new QSocketNotifier(fd, QSocketNotifier::Read, app);
        QObject::connect(notifier, &QSocketNotifier::activated, [fd] {
            std::uint64_t expirations = 0;
            [[maybe_unused]] const auto read = ::read(fd, &expirations, sizeof expirations);
            if (woken)
                std::exchange(woken, {})();
        });
        QObject::connect(notifier, &QObject::destroyed, [fd] { ::close(fd); });
    }
    using namespace std::chrono;
    // A zero time would stop the timer instead.
    const auto ns = std::max(delay, nanoseconds(1)).count();
    itimerspec when {};
    when.it_value.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    when.it_value.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    return timerfd_settime(static_cast<int>(notifier->socket()), 0, &when, nullptr) == 0;
}

} // namespace Platform
