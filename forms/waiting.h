// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How handlers wait between their steps, and how an error box waits for its answer. Two ways,
// chosen once for the application, with the same order of events: a handler started during
// another's wait ends first, and an open error box holds every waiting handler.
// - Nested: the wait is an event loop of its own, inside whichever loop is running; a handler
//   started meanwhile runs to its end inside it. The desktops wait so.
// - Put aside: the handler is suspended and resumed from the running loop once it is the latest
//   one put aside, its deadline has passed and no error box is open. The web page waits so: the
//   browser runs the event loop and nothing may wait inside it.
#pragma once

#include "coroutine.h"

#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

class QDialog;

// Calls a function from the event loop once the tick counter reaches a deadline: to the
// microsecond where the platform has a timer for it, otherwise by Qt's whole milliseconds.
class TWakeUp
{
public:
    TWakeUp();
    ~TWakeUp();
    TWakeUp(const TWakeUp &) = delete;
    TWakeUp &operator=(const TWakeUp &) = delete;

    // Replaces whatever was set before. Early by less than a millisecond at most: the caller
    // checks the counter. Returns false, and sets nothing, where the deadline has passed by the
    // time it returns.
    [[nodiscard]] bool At(std::uint64_t deadline, std::function<void()> then);
    // Calls then from the event loop as soon as it goes on; replaces whatever was set before.
    // Not in a nested loop: Windows posts its event, which a loop nested in the handling of a
    // posted event never gets.
    void Soon(std::function<void()> then);
    void Cancel();

private:
    void Fire();

    QTimer timer;
    std::function<void()> armed;
};

class TWaiting
{
public:
    static std::unique_ptr<TWaiting> Make(bool nested);
    virtual ~TWaiting() = default;

    // `co_await waiting.UntilTick(tick)` in a TTask (through TApplication::WaitUntil).
    struct Until
    {
        bool await_ready() const { return waiting->WaitHere(deadline); }
        void await_suspend(Coroutine::coroutine_handle<> handler) const
        {
            waiting->PutAside(handler, deadline);
        }
        void await_resume() const noexcept { }

        TWaiting *waiting;
        std::uint64_t deadline;
    };
    [[nodiscard]] Until UntilTick(std::uint64_t deadline) { return { this, deadline }; }

    // Handles events, at least once, until the tick counter reaches deadline and returns true;
    // or returns false at once, and the handler is put aside.
    virtual bool WaitHere(std::uint64_t deadline) = 0;
    virtual void PutAside(Coroutine::coroutine_handle<> handler, std::uint64_t deadline) = 0;

    // Shows a modal box, which deletes itself once answered.
    virtual void ShowModal(QDialog *box) = 0;
};
