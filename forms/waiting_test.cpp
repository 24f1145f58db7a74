// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Handlers that wait between their steps, both ways: in event loops of their own and put
// aside. Either way events come in while they wait, a handler started later ends first, and an
// open error box holds them all.
#include "application.h"
#include "task.h"
#include "test_application.h"
#include "tick_count.h"
#include "waiting.h"

#include <QMessageBox>
#include <QScopeGuard>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Notes its start, waits `waits` times for `ms` milliseconds each, and notes its end. Its
// arguments live in the coroutine's frame, whenever it goes on.
TTask Waiter(QStringList *log, QString name, int ms, int waits = 1)
{
    log->append(name + u" begins"_s);
    for (int i = 0; i < waits; ++i)
        co_await Application->WaitUntil(Ticks::GetTickCount() + ms);
    log->append(name + u" ends"_s);
}

} // namespace

class WaitingTest : public QObject
{
    Q_OBJECT

    TTestApplication application { "waiting_test" };
    QStringList log;

    static bool nested() { return TTestApplication::NestedWaits(); }

private slots:
    void initTestCase_data() { TTestApplication::AddWaitingRows(); }

    void init()
    {
        application.Start(nested());
        log.clear();
    }

    void cleanup() { application.End(); }

    void waitLastsUntilTheDeadlineAndLetsEventsIn()
    {
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
        ticker.start(5);
        const auto start = Ticks::GetTickCount();
        std::uint64_t ended = 0;
        int ticksWhileWaiting = 0;
        [](std::uint64_t deadline, std::uint64_t *ended, int *ticks, int *seen) -> TTask {
            co_await Application->WaitUntil(deadline);
            *ended = Ticks::GetTickCount();
            *seen = *ticks;
        }(start + 50, &ended, &ticks, &ticksWhileWaiting);
        QTRY_VERIFY(!Application->Busy());
        QCOMPARE_GE(ended, start + 50);
        QCOMPARE_GT(ticksWhileWaiting, 0);
    }

    void deadlineLongPastStillLetsEventsIn()
    {
        if (!nested())
            QSKIP("put aside, a handler always goes on from the event loop");
        bool delivered = false;
        bool deliveredBeforeGoingOn = false;
        QTimer::singleShot(0, this, [&] { delivered = true; });
        [](bool *delivered, bool *before) -> TTask {
            co_await Application->WaitUntil(0);
            *before = *delivered;
        }(&delivered, &deliveredBeforeGoingOn);
        QVERIFY(deliveredBeforeGoingOn);
    }

    void laterHandlerEndsFirst()
    {
        // The second begins while the first waits, and waits longer: the first, though due
        // earlier, goes on only once the second has ended. The second begins at the loop's
        // first turn, before any deadline, however late that turn comes on a busy machine.
        QTimer::singleShot(0, this, [this] { Waiter(&log, u"second"_s, 20, 3); });
        Waiter(&log, u"first"_s, 20);
        QTRY_VERIFY(!Application->Busy());
        QCOMPARE(log,
            QStringList(
                { u"first begins"_s, u"second begins"_s, u"second ends"_s, u"first ends"_s }));
    }

    void openErrorBoxHoldsWaitingHandlers()
    {
        // The box opens before the handler's deadline and stays open well past it.
        bool endedWhileBoxOpen = false;
        QTimer::singleShot(0, this, [&] {
            QTimer::singleShot(300, this, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                QVERIFY(box);
                QCOMPARE(box->text(), u"Halt."_s);
                endedWhileBoxOpen = log.contains(u"first ends"_s);
                box->accept();
            });
            Application->ShowException(u"Halt"_s);
        });
        Waiter(&log, u"first"_s, 100);
        QTRY_VERIFY(!Application->Busy());
        QVERIFY(!endedWhileBoxOpen);
        QCOMPARE(log.last(), u"first ends"_s);
    }

    void handlersPutAsideEndWithTheApplication()
    {
        if (nested())
            QSKIP("a nested wait returns before the application can end");
        bool ended = false;
        [](bool *ended) -> TTask {
            const auto noteEnd = qScopeGuard([ended] { *ended = true; });
            co_await Application->WaitUntil(Ticks::GetTickCount() + 3'600'000);
        }(&ended);
        QVERIFY(Application->Busy());
        application.End();
        QVERIFY(ended);
    }

    void wakeUpComesAtTheDeadline()
    {
        TWakeUp wakeUp;
        const auto deadline = Ticks::GetTickCount() + 20;
        std::optional<std::chrono::nanoseconds> left;
        QVERIFY(wakeUp.At(deadline, [&] { left = Ticks::TimeUntilTick(deadline); }));
        QTRY_VERIFY(left);
        QVERIFY(*left < 1ms);
    }

    void laterWakeUpReplacesTheEarlierOne()
    {
        TWakeUp wakeUp;
        QStringList woken;
        QVERIFY(wakeUp.At(Ticks::GetTickCount() + 5, [&] { woken.append(u"early"_s); }));
        QVERIFY(wakeUp.At(Ticks::GetTickCount() + 20, [&] { woken.append(u"late"_s); }));
        QTRY_COMPARE(woken, QStringList({ u"late"_s }));
        QTest::qWait(20);
        QCOMPARE(woken, QStringList({ u"late"_s }));

        QVERIFY(wakeUp.At(Ticks::GetTickCount() + 5, [&] { woken.append(u"cancelled"_s); }));
        wakeUp.Cancel();
        QTest::qWait(20);
        QCOMPARE(woken, QStringList({ u"late"_s }));

        // What is due goes on from the loop, once, replacing what was set.
        QVERIFY(wakeUp.At(Ticks::GetTickCount() + 5, [&] { woken.append(u"replaced"_s); }));
        wakeUp.Soon([&] { woken.append(u"soon"_s); });
        wakeUp.Soon([&] { woken.append(u"sooner"_s); });
        QCOMPARE(woken, QStringList({ u"late"_s }));
        QTest::qWait(20);
        QCOMPARE(woken, QStringList({ u"late"_s, u"sooner"_s }));
    }
};

QTEST_APPLESS_MAIN(WaitingTest)
#include "waiting_test.moc"
