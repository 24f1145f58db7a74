// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// For QtTest suites that make the application anew for each test, as a program started with
// the arguments given, and run each test with waits nested and put aside, the two ways a
// platform waits.
#pragma once

#include "application.h"

#include <QByteArrayList>
#include <QTest>

#include <optional>
#include <vector>

class TTestApplication
{
public:
    explicit TTestApplication(const QByteArray &name)
        : name(name)
    { }
    ~TTestApplication() { End(); }
    TTestApplication(const TTestApplication &) = delete;
    TTestApplication &operator=(const TTestApplication &) = delete;

    // In initTestCase_data: every test twice, with waits in event loops of their own, as on the
    // desktop, and put aside between their steps, as on the web page.
    static void AddWaitingRows()
    {
        QTest::addColumn<bool>("nested");
        QTest::newRow("nested waits") << true;
        QTest::newRow("waits put aside") << false;
    }
    // In a test: whether its row nests waits.
    static bool NestedWaits()
    {
        QFETCH_GLOBAL(bool, nested);
        return nested;
    }

    // Makes the application, with waits nested as on the desktops unless told, and connects to
    // the display; the arguments follow the program's name.
    void Start(bool nestedWaits = true, const QByteArrayList &arguments = {})
    {
        End();
        words = QByteArrayList { name } + arguments;
        argv.clear();
        for (QByteArray &word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        argc = int(words.size());
        application.emplace(argc, argv.data());
        Application->SetNestedWaits(nestedWaits);
        Application->Initialize();
    }
    void End() { application.reset(); }

private:
    QByteArray name;
    QByteArrayList words;
    std::vector<char *> argv;
    int argc = 0;
    std::optional<TApplication> application;
};
