// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the main window's QtTest suites share: the real window offscreen, made anew for each
// test and run with waits nested and put aside, a clock that never waits, keys, the error
// boxes, and the pixels of its surface.
#pragma once

#include "application.h"
#include "canvas.h"
#include "main_window.h"
#include "run_sentence.h"
#include "surface.h"
#include "test_application.h"
#include "throw_run.h"
#include "tick_count.h"

#include <QKeyEvent>
#include <QList>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>

inline constexpr QRgb Black = 0xff000000;

inline void PostKey(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, modifiers));
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
}

// A tick counter that jumps 16 ms at every reading, so a run never waits. Each run reads it
// once per point, and once more per wait; actions can be hooked to a given reading.
class FakeClock
{
public:
    FakeClock()
    {
        Ticks::SetTickSource([this] {
            ++reads;
            if (const auto action = actions.find(reads); action != actions.end())
                action->second();
            return reads * 16;
        });
    }
    ~FakeClock() { Ticks::SetTickSource({}); }
    FakeClock(const FakeClock &) = delete;
    FakeClock &operator=(const FakeClock &) = delete;

    // The reading that notes the time after the point of step x of the first run.
    static std::uint64_t AfterPoint(int x) { return 2 * x - 1; }

    // Presses the keys on the widget in the wait after the point of step x of the first run, as
    // a user does while it runs.
    void PressAfterPoint(int x, QWidget *widget, const QList<Qt::Key> &keys)
    {
        actions[AfterPoint(x)] = [widget, keys] {
            for (const Qt::Key key : keys)
                PostKey(widget, key);
        };
    }

    std::uint64_t reads = 0;
    std::map<std::uint64_t, std::function<void()>> actions;
};

// What the error box showed, read while it is open, before it is closed with OK.
struct ErrorBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

class MainWindowFixture : public QObject
{
    Q_OBJECT

protected:
    explicit MainWindowFixture(const QByteArray &name)
        : application(name)
    { }

    // Starts the program with the arguments and waits for its window.
    void start(const QByteArrayList &arguments = {})
    {
        application.Start(TTestApplication::NestedWaits(), arguments);
        Application->CreateForm(Form1);
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        errorBoxes.clear();
    }

    TCanvas &canvas() { return *Form1->Canvas(); }
    bool black(int x, int y) { return canvas().Pixel(x, y) == Black; }
    QRgb background() { return Form1->Surface()->palette().color(QPalette::Window).rgb(); }

    // Big enough for the whole plot; the designed size cuts it off.
    void enlarge() { Form1->resize(700, 500); }

    void setThrow(int angle, int speed)
    {
        Form1->ScrollBar1->setValue(angle);
        Form1->ScrollBar2->setValue(speed);
    }

    // Presses Start and waits until the run, and any begun in it, has ended.
    void pressStart()
    {
        QTest::keyClick(Form1->Button1, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!Application->Busy(), 60000);
    }

    // Enlarges the window and runs the throw to its end without waiting; returns how often the
    // run read the clock.
    std::uint64_t runAtOnce(int angle, int speed)
    {
        enlarge();
        FakeClock clock;
        setThrow(angle, speed);
        pressStart();
        return clock.reads;
    }

    // Closes every error box with OK as it opens, noting what it showed.
    QList<ErrorBox> errorBoxes;
    void watchForErrorBoxes()
    {
        auto *watch = new QTimer(Form1);
        connect(watch, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                errorBoxes.append(
                    { box->windowTitle(), box->text(), box->icon(), box->standardButtons() });
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        watch->start(5);
    }

    // What a run of a throw at a constant speed comes to.
    static QString sentence(int angle, int speed)
    {
        return RunSentence(ComputeRun(angle, speed).outcome);
    }

    int pointsInColumn(int x)
    {
        int count = 0;
        for (int y = 0; y < canvas().Image().height(); ++y)
            count += black(x, y);
        return count;
    }

    // Ends the program, as after each test.
    void end()
    {
        application.End();
        Form1 = nullptr;
    }

private:
    TTestApplication application;

    // Every test twice, with waits nested and put aside; each in a program of its own.
private slots:
    void initTestCase_data() { TTestApplication::AddWaitingRows(); }
    void init() { start(); }
    void cleanup() { end(); }
};
