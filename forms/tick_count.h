// The millisecond tick counter that paces animations.
#pragma once

#include <cstdint>
#include <functional>

// Milliseconds on a monotonic clock: never goes backward.
std::uint64_t GetTickCount();

// Replaces the clock, so that tests need not wait in real time. An empty source restores it.
void SetTickSource(std::function<std::uint64_t()> source);
