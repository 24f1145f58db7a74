// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "throw_run.h"

ThrowRun ComputeRun(std::int32_t degrees, std::int32_t speed, TCanvas *canvas)
{
    ThrowRun run;
    TPlotRun plot(canvas, degrees);
    try {
        while (plot.StepsLeft())
            run.points.push_back(plot.Step(speed));
    } catch (const EZeroDivide &) {
        // Noted in the outcome, as the window's error box would show it.
    } catch (const EInvalidOp &) { }
    run.outcome = plot.Outcome();
    return run;
}
