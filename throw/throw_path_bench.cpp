// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "throw_path.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// The farthest the window's path goes, in metres.
constexpr std::int32_t LastMetre = 500;

// Reports seconds per step next to the time per iteration, so both benchmarks read alike.
void CountSteps(benchmark::State &state, std::int64_t stepsPerIteration)
{
    state.SetItemsProcessed(state.iterations() * stepsPerIteration);
    state.counters["per_step"] = benchmark::Counter(static_cast<double>(stepsPerIteration),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// What a step of the window's run computes: one height, and its whole metres.
void OneStep(benchmark::State &state)
{
    const double angle = LaunchAngle(45);
    std::int32_t x = 0;
    for (auto _ : state) {
        x = x % LastMetre + 1; // every step costs about the same, but cover them all
        benchmark::DoNotOptimize(WholeMetres(ThrowHeight(angle, 50, x)));
    }
    CountSteps(state, 1);
}
BENCHMARK(OneStep);

// The longest run there is: at 45° and 100 m/s the body never comes down within 500 m.
void WholeRun(benchmark::State &state)
{
    for (auto _ : state) {
        const double angle = LaunchAngle(45);
        for (std::int32_t x = 1; x <= LastMetre; ++x)
            benchmark::DoNotOptimize(WholeMetres(ThrowHeight(angle, 100, x)));
    }
    CountSteps(state, LastMetre);
}
BENCHMARK(WholeRun)->Unit(benchmark::kMicrosecond);

} // namespace
