// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs of the main window: the pixels they draw, the speed read at every step, runs nested in
// runs, closing during a run, and the waits between the steps.
#include "main_window_fixture.h"
#include "plot_geometry.h"

#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

class MainWindowRunTest : public MainWindowFixture
{
    Q_OBJECT

public:
    MainWindowRunTest()
        : MainWindowFixture("main_window_run_test")
    { }

private slots:
    void runAt0Degrees1MetrePerSecond()
    {
        const std::uint64_t reads = runAtOnce(0, 1);

        // Axes: the vertical one and the ground line, each without its end pixel.
        for (int y = 100; y < 400; ++y)
            QVERIFY(black(100, y));
        for (int x = 100; x < 600; ++x)
            QVERIFY(black(x, 400));
        QVERIFY(!black(100, 99));
        QVERIFY(!black(600, 400));

        // Six points are drawn as the start of the next segment; the seventh ends the run undrawn.
        const QPoint points[] = { { 101, 204 }, { 102, 219 }, { 103, 244 }, { 104, 278 },
            { 105, 322 }, { 106, 376 } };
        for (const QPoint point : points)
            QVERIFY(black(point.x(), point.y()));
        QVERIFY(!black(107, 440));
        // The last segment is steep: one pixel in each of its rows, wherever Qt puts it.
        for (int y = 376; y < 440; ++y) {
            if (y != GroundY)
                QCOMPARE(int(black(106, y)) + int(black(107, y)), 1);
        }
        QCOMPARE(pointsInColumn(108), 1); // the ground line only
        // Seven points, six waits.
        QCOMPARE(reads, 13u);
        QCOMPARE(canvas().PenPos(), QPoint(107, 440));
    }

    void runAt45Degrees50MetresPerSecond()
    {
        const std::uint64_t reads = runAtOnce(45, 50);

        QVERIFY(black(101, 200));
        QVERIFY(black(102, 199));
        QVERIFY(black(486, 398));
        QVERIFY(black(487, 400));
        QVERIFY(!black(488, 402));
        QCOMPARE(pointsInColumn(489), 1);
        QCOMPARE(reads, 388u + 387u);
    }

    void everySegmentReachesTheScreen()
    {
        runAtOnce(45, 50);
        QApplication::processEvents();

        // What the window system shows, not what the canvas holds.
        const QImage screen = Form1->screen()->grabWindow(Form1->winId()).toImage();
        const QPoint client = Form1->viewport()->mapTo(Form1, QPoint());
        const auto shown
            = [&](int x, int y) { return screen.pixel(client + QPoint(x, y)) == Black; };
        // Rising by one pixel at a time, the first segments have the thinnest dirty areas.
        for (const QPoint point : { QPoint(100, 200), QPoint(101, 200), QPoint(102, 199),
                 QPoint(103, 198), QPoint(300, 151), QPoint(486, 398), QPoint(487, 400) })
            QVERIFY2(shown(point.x(), point.y()) == black(point.x(), point.y()),
                qPrintable(u"(%1, %2)"_s.arg(point.x()).arg(point.y())));
        QVERIFY(shown(102, 199));
    }

    void speedIsReadAtEveryStep()
    {
        enlarge();
        FakeClock clock;
        setThrow(45, 50);
        // During the wait after point 100 the speed goes to its maximum.
        clock.PressAfterPoint(100, Form1->ScrollBar2, { Qt::Key_End });
        Form1->ScrollBar2->setFocus();
        pressStart();

        const double angle = LaunchAngle(45);
        for (const int x : { 50, 100 }) {
            const ThrowPoint point = PlotPoint(x, ThrowHeight(angle, 50, x));
            QVERIFY(black(point.x, point.y));
        }
        for (const int x : { 101, 200, 499 }) {
            const ThrowPoint point = PlotPoint(x, ThrowHeight(angle, 100, x));
            if (point.y >= 0)
                QVERIFY(black(point.x, point.y));
        }
        QCOMPARE(Form1->Label2->Caption(), u"Abgeschwindigkeit = 100  m/s"_s);
        // Never below ground at 100 m/s: all 500 points and waits.
        QCOMPARE(clock.reads, 1000u);
    }

    void nestedRunJoinsTheOuterOne()
    {
        enlarge();
        FakeClock clock;
        setThrow(45, 50);
        // Start again during the wait after point 10; the inner run ends at (488, 402).
        clock.PressAfterPoint(10, Form1->Button1, { Qt::Key_Return });
        pressStart();

        // The outer run's point 11 is joined to where the inner run left the pen.
        const ThrowPoint eleventh = PlotPoint(11, ThrowHeight(LaunchAngle(45), 50, 11));
        const QPoint mid((488 + eleventh.x) / 2, (402 + eleventh.y) / 2);
        QVERIFY(
            black(mid.x(), mid.y()) || black(mid.x(), mid.y() + 1) || black(mid.x(), mid.y() - 1));
        // Both runs complete: two runs of 388 points and 387 waits.
        QCOMPARE(clock.reads, 2u * (388 + 387));
        QCOMPARE(canvas().PenPos(), QPoint(488, 402));
    }

    void nestingStopsAt100Runs()
    {
        FakeClock clock;
        setThrow(0, 1);
        // Start is pressed at every tick, 150 times in all: each press lands in the wait of the
        // innermost run, as a held Enter key does.
        int presses = 0;
        int deepest = 0;
        Ticks::SetTickSource([&] {
            deepest = std::max(deepest, Form1->Runs());
            if (presses < 150) {
                ++presses;
                PostKey(Form1->Button1, Qt::Key_Return);
            }
            return ++clock.reads * 16;
        });
        pressStart();

        QCOMPARE(presses, 150);
        QCOMPARE(deepest, TForm1::MaxRuns);
        QCOMPARE(Form1->Runs(), 0);
        QVERIFY(!Application->Busy());
    }

    void closingDuringRunWaitsForIt()
    {
        FakeClock clock;
        setThrow(45, 50);
        bool visibleThroughout = true;
        clock.actions[FakeClock::AfterPoint(5)]
            = [] { QMetaObject::invokeMethod(Form1, "close", Qt::QueuedConnection); };
        for (const int x : { 6, 100, 388 })
            clock.actions[FakeClock::AfterPoint(x)]
                = [&] { visibleThroughout &= Form1->isVisible(); };
        pressStart();

        QVERIFY(visibleThroughout);
        QCOMPARE(clock.reads, 388u + 387u);
        QVERIFY(Application->Terminated());
        QVERIFY(!Application->Busy());
    }

    void stepsWaitAtLeast16MillisecondsInRealTime()
    {
        enlarge();
        setThrow(0, 1);
        const auto start = Ticks::GetTickCount();
        pressStart();
        // Six waits after the points that do not end the run.
        QCOMPARE_GE(Ticks::GetTickCount() - start, 6u * 16);
    }
};

QTEST_APPLESS_MAIN(MainWindowRunTest)
#include "main_window_run_test.moc"
