// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window.h"

#include "application.h"
#include "plot_run.h"
#include "run_sentence.h"
#include "surface.h"
#include "tick_count.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

using namespace Qt::StringLiterals;

TForm1 *Form1 = nullptr;

namespace {

constexpr int StepDelayMs = 16;

} // namespace

TTask TForm1::Button1Click()
{
    // Start can begin another run while one waits, which then goes on only when the later one
    // has ended; holding Enter would otherwise nest runs until the stack runs out.
    if (runs == MaxRuns)
        co_return;
    const QScopedValueRollback counting(runs, runs + 1);

    // The angle is read once, the axes drawn and the pen put at the launch point.
    TPlotRun run(Canvas(), ScrollBar1->Position());
    // However the run ends, an error included.
    const auto report = qScopeGuard([this, &run] { Report(run.Outcome()); });
    while (run.StepsLeft()) {
        // The speed is read at every step, so moving its scroll bar bends the rest of the path.
        const ThrowPoint point = run.Step(ScrollBar2->Position()).point;
        const auto noted = Ticks::GetTickCount();
        // After the last step the wait still comes; after the point below the ground it does not.
        if (point.endsRun)
            break;
        co_await Application->WaitUntil(noted + StepDelayMs);
    }
}

void TForm1::Report(const RunOutcome &outcome)
{
    // Where-am-I on Start and a review of the plot give the last run's sentence. Only a run
    // that ends as drawn speaks it at once: an error box speaks for itself.
    const QString sentence = RunSentence(outcome);
    Button1->setAccessibleDescription(sentence);
    Surface()->SetDrawingText(
        sentence, QRect(QPoint(PlotOriginX, AxisTopY), QPoint(AxisRightX, GroundY)));
    if (outcome.error.empty())
        Announce(sentence);
}

void TForm1::ScrollBar1Change()
{
    Label1->SetCaption(
        u"Abwurfwinkel  = "_s + QString::number(ScrollBar1->Position()) + u"  Grad"_s);
}

void TForm1::ScrollBar2Change()
{
    Label2->SetCaption(
        u"Abgeschwindigkeit = "_s + QString::number(ScrollBar2->Position()) + u"  m/s"_s);
}
