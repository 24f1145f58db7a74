// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The application object: start-up, the event loop, and the central error box.
#pragma once

#include "coroutine.h"

#include <QApplication>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QMetaMethod;
class TForm;

class TApplication
{
public:
    TApplication(int &argc, char **argv);
    ~TApplication();

    // Connects to the display, the way Platform::ChoosePlatform prefers unless the user chose
    // one. Where there is none it says so and exits with status 1; so it does when the display
    // goes away later.
    void Initialize();

    // Builds a form from its description. The first form built is the main window.
    template <class Form> void CreateForm(Form *&form)
    {
        auto owned = std::make_unique<Form>();
        owned->Load();
        form = owned.get();
        Adopt(std::move(owned));
    }

    // Shows the main window and runs the event loop until the application terminates.
    void Run();

    // Handles the events that are waiting, without waiting for more.
    void ProcessMessages();
    // Handles events, at least once, until the tick counter reaches deadline. Sleeps while
    // nothing happens.
    void ProcessMessagesUntil(std::uint64_t deadline);

    // Waits in a handler (a TTask) until the tick counter reaches deadline. Where event loops
    // nest, it is ProcessMessagesUntil, and a handler started meanwhile runs to its end inside
    // it. Elsewhere (the web page) the handler is put aside, and goes on when it is the
    // latest one put aside and no error box is open: the same order of events.
    class Wait
    {
    public:
        bool await_ready() const;
        void await_suspend(Coroutine::coroutine_handle<> handler) const;
        void await_resume() const noexcept { }

        std::uint64_t deadline;
    };
    [[nodiscard]] Wait WaitUntil(std::uint64_t deadline) const { return { deadline }; }

    // Whether waits nest event loops; the platform decides, tests may choose.
    void SetNestedWaits(bool nested) { nestedWaits = nested; }

    // Ends the event loop as soon as no handler is running.
    void Terminate();
    bool Terminated() const { return terminated; }
    bool Busy() const { return runningHandlers > 0; }

    // Runs a handler of a form. Whatever it throws ends in the error box.
    void Dispatch(TForm *form, const QMetaMethod &handler);
    // A handler begins or ends: the program ends only once none is running.
    void HandlerBegins() { ++runningHandlers; }
    void HandlerEnds();
    // Shows the exception being handled, in a catch block.
    void ShowCurrentException();
    void ShowException(const QString &message);

    // The executable's name without directory or extension, capitalised only at the start.
    QString Title() const;
    TForm *MainForm() const { return forms.empty() ? nullptr : forms.front().get(); }

private:
    void Adopt(std::unique_ptr<TForm> form);
    // Goes on with the handler put aside last, once its deadline has passed; ScheduleWaiting
    // sets the timer for that.
    void ResumeWaiting();
    void ScheduleWaiting();

    struct Waiting
    {
        Coroutine::coroutine_handle<> handler;
        std::uint64_t deadline;
    };

    int &argc;
    char **argv;
    std::optional<QApplication> qt;
    std::vector<std::unique_ptr<TForm>> forms; // destroyed before qt
    int runningHandlers = 0;
    bool terminated = false;
    bool nestedWaits;
    std::vector<Waiting> waiting; // put aside, the latest last
    int openBoxes = 0;
    QTimer resume;
};

extern TApplication *Application;
