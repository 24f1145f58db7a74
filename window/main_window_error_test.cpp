// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The arithmetic's errors in the main window: the box, what stays drawn, and the runs it holds.
#include "main_window_fixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

class MainWindowErrorTest : public MainWindowFixture
{
    Q_OBJECT

public:
    MainWindowErrorTest()
        : MainWindowFixture("main_window_error_test")
    { }

private slots:
    void errorsShowTheBox_data()
    {
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("speed");
        QTest::addColumn<QString>("text");
        QTest::newRow("untouched") << 0 << 0 << "Gleitkommadivision durch Null.";
        QTest::newRow("angle 90") << 90 << 50 << "Ungültige Gleitkommaoperation.";
        QTest::newRow("angle 90, speed 1") << 90 << 1 << "Ungültige Gleitkommaoperation.";
    }

    void errorsShowTheBox()
    {
        QFETCH(int, angle);
        QFETCH(int, speed);
        QFETCH(QString, text);

        enlarge();
        FakeClock clock;
        setThrow(angle, speed);
        watchForErrorBoxes();
        pressStart();

        QCOMPARE(errorBoxes.size(), 1);
        QCOMPARE(errorBoxes[0].text, text);
        QCOMPARE(errorBoxes[0].title, Application->Title());
        QCOMPARE(errorBoxes[0].icon, QMessageBox::Critical);
        QCOMPARE(errorBoxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // The axes, and nothing of a curve.
        QVERIFY(black(100, 300));
        QCOMPARE(canvas().PenPos(), QPoint(100, 200));
        QCOMPARE(pointsInColumn(101), 1);

        // The window goes on working.
        QVERIFY(!Application->Busy());
        setThrow(0, 1);
        pressStart();
        QCOMPARE(canvas().PenPos(), QPoint(107, 440));
    }

    void errorDuringARunEndsOnlyThatRun_data()
    {
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("speed");
        // After the point of this step of the first run, the keys are pressed on the control.
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QList<Qt::Key>>("keys");
        QTest::addColumn<QString>("text");
        // Where the pen stands at the end, and a pixel drawn before the error that stays.
        QTest::addColumn<QPoint>("pen");
        QTest::addColumn<QPoint>("drawn");
        // Nothing of step 4 on.
        QTest::newRow("speed 0 during the run")
            << 0 << 1 << 3 << "ScrollBar2" << QList { Qt::Key_Home }
            << "Gleitkommadivision durch Null." << QPoint(103, 244) << QPoint(102, 219);
        // The inner run starts at angle 90 and fails; the outer keeps its angle of 45.
        QTest::newRow("angle 90 in a nested run")
            << 45 << 50 << 5 << "ScrollBar1" << QList { Qt::Key_End, Qt::Key_Return }
            << "Ungültige Gleitkommaoperation." << QPoint(488, 402) << QPoint(487, 400);
    }

    void errorDuringARunEndsOnlyThatRun()
    {
        QFETCH(int, angle);
        QFETCH(int, speed);
        QFETCH(int, step);
        QFETCH(QString, control);
        QFETCH(QList<Qt::Key>, keys);
        QFETCH(QString, text);
        QFETCH(QPoint, pen);
        QFETCH(QPoint, drawn);

        enlarge();
        FakeClock clock;
        setThrow(angle, speed);
        watchForErrorBoxes();
        auto *widget = Form1->findChild<QWidget *>(control);
        clock.PressAfterPoint(step, widget, keys);
        widget->setFocus();
        pressStart();

        QCOMPARE(errorBoxes.size(), 1);
        QCOMPARE(errorBoxes[0].text, text);
        QCOMPARE(canvas().PenPos(), pen);
        QVERIFY(black(drawn.x(), drawn.y()));
    }

    void errorBoxHoldsTheRuns()
    {
        enlarge();
        FakeClock clock;
        setThrow(45, 50);
        // The inner run fails at once; while its box is open, the outer run stands still.
        clock.PressAfterPoint(5, Form1->ScrollBar1, { Qt::Key_End, Qt::Key_Return });
        QList<QPoint> pensWhileOpen;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !pensWhileOpen.isEmpty())
                return;
            pensWhileOpen.append(canvas().PenPos());
            QTest::qWait(100);
            pensWhileOpen.append(canvas().PenPos());
            QTest::keyClick(box, Qt::Key_Return);
        });
        watch.start(5);
        Form1->ScrollBar1->setFocus();
        pressStart();

        QCOMPARE(pensWhileOpen.size(), 2);
        QCOMPARE(pensWhileOpen[1], pensWhileOpen[0]);
        QCOMPARE(canvas().PenPos(), QPoint(488, 402));
    }
};

QTEST_APPLESS_MAIN(MainWindowErrorTest)
#include "main_window_error_test.moc"
