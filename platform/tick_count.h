// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The millisecond tick counter that paces animations.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

// In a namespace of its own: Windows declares its own GetTickCount, counting 32 bits, in the
// global one.
namespace Ticks {

// Milliseconds on a monotonic clock: never goes backward.
std::uint64_t GetTickCount();

// The real time left until GetTickCount() reaches tick; zero once it has, or for a replaced clock.
std::chrono::nanoseconds TimeUntilTick(std::uint64_t tick);

// Replaces the clock, so that tests need not wait in real time. An empty source restores it.
void SetTickSource(std::function<std::uint64_t()> source);

} // namespace Ticks
