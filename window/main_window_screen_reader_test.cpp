// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader learns of the main window: its controls, their changes, and the result
// of each run.
#include "main_window_fixture.h"
#include "test_listener.h"

#include <QAccessible>
#include <QTest>

#include <tuple>

using namespace Qt::StringLiterals;

class MainWindowScreenReaderTest : public MainWindowFixture
{
    Q_OBJECT

public:
    MainWindowScreenReaderTest()
        : MainWindowFixture("main_window_screen_reader_test")
    { }

private slots:
    void screenReaderSeesTheControls()
    {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(Form1);
        QAccessibleInterface *surface = QAccessible::queryAccessibleInterface(Form1->Surface());
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(Form1->Button1);
        QAccessibleInterface *angle = QAccessible::queryAccessibleInterface(Form1->ScrollBar1);
        QAccessibleInterface *speed = QAccessible::queryAccessibleInterface(Form1->ScrollBar2);
        QAccessibleInterface *label1 = QAccessible::queryAccessibleInterface(Form1->Label1);
        QAccessibleInterface *label2 = QAccessible::queryAccessibleInterface(Form1->Label2);
        for (QAccessibleInterface *iface :
            { window, surface, button, angle, speed, label1, label2 })
            QVERIFY(iface && iface->isValid());

        // What each is to a screen reader, and its name.
        const std::tuple<QAccessibleInterface *, QAccessible::Role, QString> seen[] = {
            { window, QAccessible::Window, u"Tavendor"_s },
            { surface, QAccessible::Chart, u"Flugbahn"_s },
            { button, QAccessible::Button, u"Start"_s },
            { angle, QAccessible::ScrollBar, u"Abwurfwinkel"_s },
            { speed, QAccessible::ScrollBar, u"Abwurfgeschwindigkeit"_s },
            { label1, QAccessible::StaticText, u"Abwurfwinkel"_s },
            { label2, QAccessible::StaticText, u"Abwurfgeschindigkeit"_s },
        };
        for (const auto &[iface, role, name] : seen) {
            QCOMPARE(iface->role(), role);
            QCOMPARE(iface->text(QAccessible::Name), name);
        }

        // The surface holds the labels, then the controls, and each knows its place in it.
        QCOMPARE(surface->childCount(), 5);
        QList<QAccessibleInterface *> children;
        for (int i = 0; i < surface->childCount(); ++i) {
            children.append(surface->child(i));
            QCOMPARE(children.last()->parent(), surface);
            QCOMPARE(surface->indexOfChild(children.last()), i);
        }
        QCOMPARE(children.mid(0, 2), QList<QAccessibleInterface *>({ label1, label2 }));
        for (QAccessibleInterface *iface : { button, angle, speed })
            QVERIFY(children.contains(iface));
        QCOMPARE(label1->rect(),
            QRect(Form1->Surface()->mapToGlobal(Form1->Label1->Bounds().topLeft()),
                Form1->Label1->Bounds().size()));
        QCOMPARE(
            surface->childAt(label1->rect().center().x(), label1->rect().center().y()), label1);

        // Each scroll bar is labelled by the label that echoes it, and by no other.
        using Relation = std::pair<QAccessibleInterface *, QAccessible::Relation>;
        QCOMPARE(angle->relations(QAccessible::Label),
            QList<Relation>({ { label1, QAccessible::Label } }));
        QCOMPARE(speed->relations(QAccessible::Label),
            QList<Relation>({ { label2, QAccessible::Label } }));
        QCOMPARE(label1->relations(QAccessible::Labelled),
            QList<Relation>({ { angle, QAccessible::Labelled } }));
        QCOMPARE(label2->relations(QAccessible::Labelled),
            QList<Relation>({ { speed, QAccessible::Labelled } }));

        // The value as Qt gives it for scroll bars, read with what it counts.
        QAccessibleValueInterface *value = speed->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->minimumValue().toInt(), 0);
        QCOMPARE(value->maximumValue().toInt(), 100);
        value->setCurrentValue(50);
        QCOMPARE(Form1->ScrollBar2->Position(), 50);
        QCOMPARE(speed->text(QAccessible::Value), u"50 Meter pro Sekunde"_s);
        QCOMPARE(label2->text(QAccessible::Name), u"Abgeschwindigkeit = 50  m/s"_s);
    }

    void screenReaderHearsChanges()
    {
        static QList<std::pair<QAccessible::Event, QString>> events;
        events.clear();
        const TTestListener listening([](QAccessibleEvent *event) {
            QAccessibleInterface *iface = event->accessibleInterface();
            if (event->type() == QAccessible::NameChanged)
                events.append({ event->type(), iface->text(QAccessible::Name) });
            // What a screen reader says on focus: the scroll bar's name and its label.
            if (event->type() == QAccessible::Focus) {
                QString said = iface->text(QAccessible::Name);
                for (const auto &[label, relation] : iface->relations(QAccessible::Label))
                    said += u" | "_s + label->text(QAccessible::Name);
                events.append({ event->type(), said });
            }
        });

        QTest::keyClick(Form1->Button1, Qt::Key_Tab);
        QTest::keyClick(Form1->ScrollBar1, Qt::Key_Right);
        QTest::keyClick(Form1->ScrollBar1, Qt::Key_Left);
        QTest::keyClick(Form1->ScrollBar1, Qt::Key_Left); // no change, no event
        QTest::keyClick(Form1->ScrollBar1, Qt::Key_Tab);
        QTest::keyClick(Form1->ScrollBar2, Qt::Key_End);
        QTest::keyClick(Form1->ScrollBar2, Qt::Key_Backtab);

        using E = std::pair<QAccessible::Event, QString>;
        QCOMPARE(events,
            QList<E>({ { QAccessible::Focus, u"Abwurfwinkel | Abwurfwinkel"_s },
                { QAccessible::NameChanged, u"Abwurfwinkel  = 1  Grad"_s },
                { QAccessible::NameChanged, u"Abwurfwinkel  = 0  Grad"_s },
                { QAccessible::Focus, u"Abwurfgeschwindigkeit | Abwurfgeschindigkeit"_s },
                { QAccessible::NameChanged, u"Abgeschwindigkeit = 100  m/s"_s },
                { QAccessible::Focus, u"Abwurfwinkel | Abwurfwinkel  = 0  Grad"_s } }));
    }

    void screenReaderHearsTheResult_data()
    {
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("speed");
        // At the wait after point 5 of the first run, the angle scroll bar goes to this angle
        // and Start is pressed again: a run nested in the first. -1 for none.
        QTest::addColumn<int>("innerAngle");
        // At the wait after point 100 of the first run, the speed goes to this. -1 for never.
        QTest::addColumn<int>("laterSpeed");
        // The sentences spoken, as the runs end; the last run's stays on Start and the plot.
        QTest::addColumn<QStringList>("spoken");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("boxes");

        const QString ground = sentence(45, 50);
        QTest::newRow("ground hit")
            << 45 << 50 << -1 << -1 << QStringList { ground } << ground << 0;
        QTest::newRow("500 m, still above ground")
            << 45 << 100 << -1 << -1 << QStringList { sentence(45, 100) } << sentence(45, 100) << 0;
        // An error box speaks for itself.
        QTest::newRow("speed 0") << 0 << 0 << -1 << -1 << QStringList() << sentence(0, 0) << 1;
        QTest::newRow("angle 90") << 90 << 50 << -1 << -1 << QStringList() << sentence(90, 50) << 1;
        QTest::newRow("nested run")
            << 45 << 50 << 0 << -1 << QStringList { sentence(0, 50), ground } << ground << 0;
        QTest::newRow("error in a nested run")
            << 45 << 50 << 90 << -1 << QStringList { ground } << ground << 1;
        const QString changed = u"Wurf unter 45 Grad mit wechselnder Geschwindigkeit: Die Bahn "
                                "endet 190 m weit unter der Bodenlinie."_s;
        QTest::newRow("speed changed during the run")
            << 45 << 50 << -1 << 30 << QStringList { changed } << changed << 0;
    }

    void screenReaderHearsTheResult()
    {
        QFETCH(int, angle);
        QFETCH(int, speed);
        QFETCH(int, innerAngle);
        QFETCH(int, laterSpeed);
        QFETCH(QStringList, spoken);
        QFETCH(QString, last);
        QFETCH(int, boxes);

        // What a screen reader speaks at once: a notification that starts showing.
        static QStringList notified;
        notified.clear();
        const TTestListener listening([](QAccessibleEvent *event) {
            QAccessibleInterface *iface = event->accessibleInterface();
            if (event->type() == QAccessible::ObjectShow && iface
                && iface->role() == QAccessible::Notification)
                notified.append(iface->text(QAccessible::Name));
        });

        enlarge();
        FakeClock clock;
        setThrow(angle, speed);
        watchForErrorBoxes();
        if (innerAngle >= 0) {
            clock.actions[FakeClock::AfterPoint(5)] = [innerAngle] {
                Form1->ScrollBar1->setValue(innerAngle);
                PostKey(Form1->Button1, Qt::Key_Return);
            };
        }
        if (laterSpeed >= 0) {
            clock.actions[FakeClock::AfterPoint(100)]
                = [laterSpeed] { Form1->ScrollBar2->setValue(laterSpeed); };
        }
        pressStart();

        QCOMPARE(notified, spoken);
        QCOMPARE(errorBoxes.size(), boxes);
        // On demand: where-am-I on Start, and the plot in a review of the window.
        QCOMPARE(
            QAccessible::queryAccessibleInterface(Form1->Button1)->text(QAccessible::Description),
            last);
        QAccessibleTextInterface *plot
            = QAccessible::queryAccessibleInterface(Form1->Surface())->textInterface();
        QCOMPARE(plot->text(0, plot->characterCount()), last);
        QCOMPARE(plot->characterRect(0),
            QRect(Form1->Surface()->mapToGlobal(QPoint(100, 100)),
                QPoint(Form1->Surface()->mapToGlobal(QPoint(600, 400)))));
    }
};

QTEST_APPLESS_MAIN(MainWindowScreenReaderTest)
#include "main_window_screen_reader_test.moc"
