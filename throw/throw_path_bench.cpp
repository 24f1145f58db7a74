// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "throw_path.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Reports seconds per step next to the time per iteration, so both benchmarks read alike.
void CountSteps(benchmark::State &state, std::int64_t stepsPerIteration)
{
    state.SetItemsProcessed(state.iterations() * stepsPerIteration);
    state.counters["per_step"] = benchmark::Counter(static_cast<double>(stepsPerIteration),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// What the timer does on every tick: one height and its window point.
void OneStep(benchmark::State &state)
{
    const double angle = LaunchAngle(45);
    std::int32_t x = 0;
    for (auto _ : state) {
        x = x % StepCount + 1; // every step costs about the same, but cover them all
        benchmark::DoNotOptimize(PlotPoint(x, ThrowHeight(angle, 50, x)));
    }
    CountSteps(state, 1);
}
BENCHMARK(OneStep);

// The longest run there is: at 45° and 100 m/s the body never comes down within 500 steps.
void WholeRun(benchmark::State &state)
{
    for (auto _ : state) {
        const double angle = LaunchAngle(45);
        for (std::int32_t x = 1; x <= StepCount; ++x) {
            const ThrowPoint p = PlotPoint(x, ThrowHeight(angle, 100, x));
            benchmark::DoNotOptimize(p);
            if (p.endsRun)
                break;
        }
    }
    CountSteps(state, StepCount);
}
BENCHMARK(WholeRun)->Unit(benchmark::kMicrosecond);

} // namespace
