// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "waiting.h"

#include "application.h"
#include "form.h"
#include "platform.h"
#include "tick_count.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

#include <chrono>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

TWakeUp::TWakeUp()
{
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [this] { Fire(); });
}

TWakeUp::~TWakeUp()
{
    Cancel();
}

bool TWakeUp::At(std::uint64_t deadline, std::function<void()> then)
{
    using namespace std::chrono;
    Cancel();
    const auto left = Ticks::TimeUntilTick(deadline);
    armed = std::move(then);
    // The platform's timer may fire after this object is gone, as the application ends.
    if (Platform::WakeAfter(left, [this, alive = QPointer<QTimer>(&timer)] {
            if (alive)
                Fire();
        }))
        return true;
    // Qt's timers count whole milliseconds from whenever they start, which would overshoot the
    // deadline by a fraction of one at every wait: wake up to a millisecond early, and sleep
    // the rest away; not by a timer of no time (see Soon).
    if (left < 1ms) {
        armed = {};
        std::this_thread::sleep_for(left);
        return false;
    }
    timer.start(duration_cast<milliseconds>(left));
    return true;
}

void TWakeUp::Soon(std::function<void()> then)
{
    Cancel();
    armed = std::move(then);
    timer.start(0);
}

void TWakeUp::Cancel()
{
    timer.stop();
    armed = {};
}

void TWakeUp::Fire()
{
    if (armed)
        std::exchange(armed, {})();
}

namespace {

class TNestedWaiting final : public TWaiting
{
public:
    bool WaitHere(std::uint64_t deadline) override
    {
        QApplication::processEvents(QEventLoop::AllEvents);
        while (Ticks::GetTickCount() < deadline) {
            // Only to wake the loop: the steps keep to the counter's edges, and lateness does
            // not add up from step to step.
            if (wakeUp.At(deadline, [] {}))
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return true;
    }

    void PutAside(Coroutine::coroutine_handle<>, std::uint64_t) override { }

    void ShowModal(QDialog *box) override { box->exec(); }

private:
    TWakeUp wakeUp;
};

class TPutAsideWaiting final : public TWaiting
{
public:
    ~TPutAsideWaiting() override
    {
        // Handlers still put aside end here, while their forms are still there. Handles are
        // copied: Emscripten's libc++ resumes and destroys only through one that is not const.
        for (Waiting put : std::exchange(waiting, {}))
            put.handler.destroy();
    }

    bool WaitHere(std::uint64_t) override { return false; }

    void PutAside(Coroutine::coroutine_handle<> handler, std::uint64_t deadline) override
    {
        waiting.push_back({ handler, deadline });
        Schedule();
    }

    void ShowModal(QDialog *box) override
    {
        // The box cannot wait for its answer: it counts as a running handler until it closes,
        // and holds up the handlers put aside.
        Application->HandlerBegins();
        ++openBoxes;
        QObject::connect(box, &QDialog::finished, &context, [this] {
            // The window takes the keyboard back, as a window manager would give it.
            if (TForm *form = Application->MainForm())
                form->activateWindow();
            --openBoxes;
            Schedule();
            Application->HandlerEnds();
        });
        // Modal to the whole application, as exec() makes it, not to its parent alone, as
        // open() would: for a window that a window-modal box blocks, Qt names the window itself
        // as the one that blocks it, and Qt's web platform, raising a window pressed, would then
        // raise the window beneath the box again and again, until the stack runs out.
        box->setWindowModality(Qt::ApplicationModal);
        box->show();
    }

private:
    struct Waiting
    {
        Coroutine::coroutine_handle<> handler;
        std::uint64_t deadline;
    };

    // The latest handler put aside goes on first, and an open box holds them all, as nested
    // event loops would. The wake-up comes from the event loop, so events come between steps.
    // A handler that waits again from Resume has scheduled the wake-up already: the same again
    // would set the platform's timer twice a step.
    void Schedule()
    {
        if (waiting.empty() || openBoxes > 0) {
            wakeUp.Cancel();
            scheduledFor.reset();
            return;
        }
        const std::uint64_t deadline = waiting.back().deadline;
        if (scheduledFor == deadline)
            return;
        scheduledFor = deadline;
        if (!wakeUp.At(deadline, [this] { Woken(); })) {
            scheduledFor.reset();
            wakeUp.Soon([this] { Resume(); }); // due: still from the loop, between events
        }
    }

    void Woken()
    {
        scheduledFor.reset();
        Resume();
    }

    void Resume()
    {
        if (waiting.empty() || openBoxes > 0)
            return;
        Waiting latest = waiting.back();
        if (Ticks::GetTickCount() >= latest.deadline) {
            waiting.pop_back();
            latest.handler.resume();
        }
        Schedule();
    }

    std::vector<Waiting> waiting; // the latest last
    std::optional<std::uint64_t> scheduledFor; // the deadline the wake-up is set for
    int openBoxes = 0;
    QObject context; // ends the connections to this object with it
    TWakeUp wakeUp;
};

} // namespace

std::unique_ptr<TWaiting> TWaiting::Make(bool nested)
{
    if (nested)
        return std::make_unique<TNestedWaiting>();
    return std::make_unique<TPutAsideWaiting>();
}
