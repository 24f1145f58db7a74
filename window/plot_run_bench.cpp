// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Times whole plot runs with the real clock, offscreen: how far a run of 500 waits of 16 ms
// goes over its 8 s floor, and how much processor time it burns meanwhile.
#include "application.h"
#include "main_window.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm(Form1);
    Form1->resize(700, 500);
    Form1->show();
    Form1->ScrollBar1->setValue(45);
    Form1->ScrollBar2->setValue(100);

    constexpr int Runs = 5;
    constexpr double Floor = 500 * 0.016;
    std::vector<double> ratios, loads;
    for (int run = 1; run <= Runs; ++run) {
        QElapsedTimer wall;
        const std::clock_t cpuStart = std::clock();
        wall.start();
        QTest::keyClick(Form1->Button1, Qt::Key_Return);
        const double seconds = wall.nsecsElapsed() / 1e9;
        const double cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        ratios.push_back(seconds / Floor);
        loads.push_back(cpu / seconds);
        std::printf("run %d: %.3f s, %.4f x the floor; processor %.3f s, %.2f %% of the run\n", run,
            seconds, ratios.back(), cpu, 100 * loads.back());
    }
    std::ranges::sort(ratios);
    std::ranges::sort(loads);
    std::printf("median: %.4f x the floor of %.1f s; processor %.2f %% of the run\n",
        ratios[Runs / 2], Floor, 100 * loads[Runs / 2]);
    return 0;
}
