// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What differs between the platforms the window runs on, Linux and Windows desktops and the
// web page: the display system and its connection, the first window's state and frame, the
// program's name, speech for screen readers, how and when the event loop can wait, and a layer
// that takes a few pixels to the screen past Qt's frame. One source per platform, picked by the
// build (platform_linux.cpp, platform_windows.cpp, web/platform_web.cpp with the page's parts
// beside it), and platform_desktop.cpp for what both desktops share.
#pragma once

#include <QJsonObject>
#include <QMargins>
#include <QRect>
#include <QRgb>
#include <QString>
#include <Qt>

#include <chrono>
#include <functional>
#include <vector>

class QImage;
class QWidget;

namespace Platform {

// Before Qt connects: names the display systems to try, in order, unless the user has chosen
// one (QT_QPA_PLATFORM, or -platform on the command line, which Qt reads after it).
void ChoosePlatform();

// The windows as a screen reader knows them, from the layer above, for a platform whose own
// screen reader Qt's accessibility does not reach.
struct Mirror
{
    // The shown windows with their controls and texts, in reading order.
    std::function<QJsonObject()> describe;
    // Does what the screen reader asked of the control with that id, the action and value as
    // the page's elements pass them on.
    std::function<void(unsigned id, int action, double value)> act;
};

// Once Qt has started: adapts Qt's handling of the windows to the platform, where it falls
// short; on the desktops it does not. On the web: the page's elements that mirror the windows
// for screen readers, from mirror; a modal box that keeps the keyboard when the window beneath
// it is pressed, and stays centred over that window when the page changes its size; the
// windows repainted whole at a new ratio of the screen's pixels to the page's; a pen taken as a
// mouse; Qt's keys for Android's on-screen keyboard off; and no context menus, which would wait
// for their answer in an event loop of their own.
void AdaptQt(const Mirror &mirror);

// Once Qt has connected: whether the connection to the display server or compositor has
// broken, so that what Qt says next is only its way of giving up.
bool DisplayLost();

// How whoever started the program asked its main window to appear: minimised or maximised where
// a shortcut or `start /min` can ask for it, otherwise as it is laid out.
Qt::WindowStates StartState();

// The window's frame as the window system counts it, from the outer rectangle to the client
// area, where Qt's frame geometry leaves part of it out; otherwise null.
QMargins FrameMargins(const QWidget *window);

// The program's file, whose name the error boxes carry.
QString ProgramFile();

// Has screen readers speak the text at once, where the platform's accessibility does not carry
// the program's own notifications.
void Announce(const QString &text);

// Whether a handler can wait in an event loop of its own inside the running one.
bool NestedEventLoops();

// Has the event loop woken once the delay has passed, to the microsecond or as near as the
// system allows, by a timer of the system's own, and calls then (if any) from it; a later call
// replaces the earlier one. Returns false where there is none: Qt's own timers count whole
// milliseconds from when they start.
bool WakeAfter(std::chrono::nanoseconds delay, std::function<void()> then = {});

// A layer over the windows' pixels that takes a few changed pixels straight to the screen, where
// the platform's way through Qt costs a whole frame for them (the page: Qt's compositor draws
// every window anew with WebGL). Places and sizes in the screen's pixels of the windows' canvas,
// at one with the page's pixels only at a whole ratio. Only the web has one; on the desktops
// Available is false and the rest is never called.
namespace ScreenLayer {

bool Available();
// Readies the layer, as large as the windows' canvas.
void Open();
// Whether the layer is still as large as the windows' canvas, which Qt sizes anew for a new
// ratio or page size.
bool Fits();
// Fills the rectangles with one colour.
void Fill(QRgb colour, const std::vector<QRect> &rects);
// Copies the image's source rectangle, in 32-bit pixels, onto the layer at.
void Put(const QImage &image, const QRect &source, const QPoint &at);
// Clears the rectangles: the windows' pixels show there.
void Clear(const std::vector<QRect> &rects);

} // namespace ScreenLayer

} // namespace Platform
