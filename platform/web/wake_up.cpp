// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's wake-up: the browser runs the event loop and wakes the program by a timer of its
// own. The browser's timers count whole milliseconds and fire a fraction of one late, so a wait
// for a step due at a whole tick ends on that tick or the next: one timer per wait, rounded up.
// Only a wait shorter than 4 ms, the least the browser gives a timer that a timer sets, goes by
// messages to the page, which come at once but keep its main thread busy while they last.
#include "platform.h"

#include <emscripten.h>

#include <utility>

// The page's timer, in wake_up.js.
extern "C" void TavendorWakeAt(double delay);

namespace {

std::function<void()> &Woken()
{
    static std::function<void()> woken;
    return woken;
}

} // namespace

// Called by the page's timer.
extern "C" EMSCRIPTEN_KEEPALIVE void TavendorWoken()
{
    if (auto &woken = Woken())
        std::exchange(woken, {})();
}

namespace Platform {

bool WakeAfter(std::chrono::nanoseconds delay, std::function<void()> then)
{
    Woken() = std::move(then);
    TavendorWakeAt(std::chrono::duration<double, std::milli>(delay).count());
    return true;
}

} // namespace Platform
