// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The application object: start-up, the event loop, and the central error box.
#pragma once

#include "waiting.h"

#include <QApplication>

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

    // Waits in a handler (a TTask) until the tick counter reaches deadline, the way the
    // platform allows (TWaiting): handlers started meanwhile end first either way.
    [[nodiscard]] TWaiting::Until WaitUntil(std::uint64_t deadline)
    {
        return waiting->UntilTick(deadline);
    }
    // Whether waits nest event loops; the platform decides, tests may choose before anything
    // waits.
    void SetNestedWaits(bool nested) { waiting = TWaiting::Make(nested); }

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

    // The executable's name without directory or extension, in lower case after its first letter.
    QString Title() const;
    TForm *MainForm() const { return forms.empty() ? nullptr : forms.front().get(); }

private:
    void Adopt(std::unique_ptr<TForm> form);

    int &argc;
    char **argv;
    std::optional<QApplication> qt;
    std::vector<std::unique_ptr<TForm>> forms; // destroyed before qt
    int runningHandlers = 0;
    bool terminated = false;
    std::unique_ptr<TWaiting> waiting; // destroyed before forms
};

extern TApplication *Application;
