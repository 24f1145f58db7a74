// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: two scroll bars set the launch angle and speed, Start animates the throw.
#pragma once

#include "button.h"
#include "form.h"
#include "label.h"
#include "scroll_bar.h"
#include "task.h"

struct RunOutcome;

class TForm1 : public TForm
{
    Q_OBJECT
    Q_CLASSINFO("Description", ":/window/main_window.json")
    Q_PROPERTY(TButton *Button1 MEMBER Button1)
    Q_PROPERTY(TLabel *Label1 MEMBER Label1)
    Q_PROPERTY(TLabel *Label2 MEMBER Label2)
    Q_PROPERTY(TScrollBar *ScrollBar1 MEMBER ScrollBar1)
    Q_PROPERTY(TScrollBar *ScrollBar2 MEMBER ScrollBar2)

public:
    TButton *Button1 = nullptr;
    TLabel *Label1 = nullptr;
    TLabel *Label2 = nullptr;
    TScrollBar *ScrollBar1 = nullptr;
    TScrollBar *ScrollBar2 = nullptr;

    // A press of Start while this many runs are going starts nothing.
    static constexpr int MaxRuns = 100;
    int Runs() const { return runs; }

private slots:
    TTask Button1Click();
    void ScrollBar1Change();
    void ScrollBar2Change();

private:
    // Tells a screen reader what a run came to.
    void Report(const RunOutcome &outcome);

    int runs = 0; // plot runs going at once, each waiting for the one after it
};

extern TForm1 *Form1;
