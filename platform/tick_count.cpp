// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tick_count.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

std::function<std::uint64_t()> &Source()
{
    static std::function<std::uint64_t()> source;
    return source;
}

// Starts at its first use; the counter and the time left both read it, so that they agree on when
// a tick comes.
const QElapsedTimer &Clock()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock;
}

} // namespace

namespace Ticks {

std::uint64_t GetTickCount()
{
    if (const auto &source = Source())
        return source();
    return static_cast<std::uint64_t>(Clock().elapsed());
}

std::chrono::nanoseconds TimeUntilTick(std::uint64_t tick)
{
    if (Source())
        return {};
    // Nanoseconds keep the fraction that elapsed() drops: at 19.4 ms the counter says 19 and tick
    // 20 is 0.6 ms away. A tick already past gives zero.
    const auto left
        = std::chrono::milliseconds(tick) - std::chrono::nanoseconds(Clock().nsecsElapsed());
    return std::max(left, std::chrono::nanoseconds::zero());
}

void SetTickSource(std::function<std::uint64_t()> source)
{
    Source() = std::move(source);
}

} // namespace Ticks
