// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Drives the real main window offscreen: keys, clicks, and the pixels of its surface.
#include "application.h"
#include "canvas.h"
#include "focus_mark.h"
#include "main_window.h"
#include "plot_geometry.h"
#include "run_sentence.h"
#include "surface.h"
#include "test_application.h"
#include "throw_run.h"
#include "tick_count.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

namespace {

constexpr QRgb Black = 0xff000000;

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

    // The reading that notes the time after the point of step x of the first run.
    static std::uint64_t AfterPoint(int x) { return 2 * x - 1; }

    std::uint64_t reads = 0;
    std::map<std::uint64_t, std::function<void()>> actions;
};

void PostKey(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, modifiers));
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
}

// What the error box showed, read while it is open, before it is closed with OK.
struct ErrorBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    TTestApplication application { "tavendor" };
    // In the working folder: Qt reads the platform's options up to the next colon, which a
    // Windows path would have after its drive letter.
    QTemporaryDir screens { u"screens-XXXXXX"_s };

    // Starts the program again on an offscreen screen that reports the given resolution, as
    // X11 does with Xft.dpi.
    void restartAt(int dpi)
    {
        cleanup();
        const QString config
            = QDir::current().relativeFilePath(screens.filePath(u"%1.json"_s.arg(dpi)));
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(u"{ \"screens\": [ { \"name\": \"screen\", \"width\": 1024, \"height\": 768, "
                   "\"logicalDpi\": %1, \"logicalBaseDpi\": 96 } ] }"_s.arg(dpi)
                       .toUtf8());
        file.close();
        start({ "-platform", "offscreen:configfile=" + config.toLocal8Bit() });
    }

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

private slots:
    void initTestCase_data() { TTestApplication::AddWaitingRows(); }

    void init() { start(); }

    void cleanup()
    {
        application.End();
        Form1 = nullptr;
    }

    void startsAsDesigned()
    {
        QCOMPARE(Form1->windowTitle(), u"Tavendor"_s);
        QCOMPARE(Form1->frameGeometry(), QRect(191, 108, 546, 281));
        QCOMPARE(Form1->Label1->Caption(), u"Abwurfwinkel"_s);
        QCOMPARE(Form1->Label2->Caption(), u"Abwurfgeschindigkeit"_s);
        QCOMPARE(Form1->Label1->Bounds().topLeft(), QPoint(16, 24));
        QCOMPARE(Form1->Button1->geometry(), QRect(16, 80, 75, 25));
        QCOMPARE(Form1->Button1->text(), u"Start"_s);
        QCOMPARE(Form1->ScrollBar1->geometry(), QRect(176, 24, 161, 16));
        QCOMPARE(Form1->ScrollBar2->geometry(), QRect(176, 48, 160, 16));
        QCOMPARE(Form1->ScrollBar1->Position(), 0);
        QCOMPARE(Form1->ScrollBar1->maximum(), 90);
        QCOMPARE(Form1->ScrollBar2->Position(), 0);
        QCOMPARE(Form1->ScrollBar2->maximum(), 100);
        QCOMPARE(QApplication::focusWidget(), Form1->Button1);
        // The backing image is the client area, no larger.
        QCOMPARE(canvas().Image().size(), Form1->viewport()->size());
        QVERIFY(!Form1->horizontalScrollBar()->isVisible());
        QVERIFY(!Form1->verticalScrollBar()->isVisible());
    }

    void applicationTitleIsTheExecutableName()
    {
        // "main_window_test" cut at no period, lower case after the first letter.
        QCOMPARE(Application->Title(), u"main_window_test"_s);
    }

    void keyboard_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("speed");

        using K = QList<int>;
        const int shift = int(Qt::ShiftModifier);
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("tab") << K { Qt::Key_Tab } << "ScrollBar1" << 0 << 0;
        QTest::newRow("tab twice") << K { Qt::Key_Tab, Qt::Key_Tab } << "ScrollBar2" << 0 << 0;
        QTest::newRow("tab cycles")
            << K { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab } << "Button1" << 0 << 0;
        QTest::newRow("shift tab") << K { Qt::Key_Tab | shift } << "ScrollBar2" << 0 << 0;
        QTest::newRow("ctrl tab does nothing") << K { Qt::Key_Tab | ctrl } << "Button1" << 0 << 0;
        QTest::newRow("right on button") << K { Qt::Key_Right } << "ScrollBar1" << 0 << 0;
        QTest::newRow("down on button") << K { Qt::Key_Down } << "ScrollBar1" << 0 << 0;
        QTest::newRow("left on button") << K { Qt::Key_Left } << "ScrollBar2" << 0 << 0;
        QTest::newRow("up on button") << K { Qt::Key_Up } << "ScrollBar2" << 0 << 0;
        QTest::newRow("right raises")
            << K { Qt::Key_Tab, Qt::Key_Right, Qt::Key_Right } << "ScrollBar1" << 2 << 0;
        QTest::newRow("down raises") << K { Qt::Key_Tab, Qt::Key_Down } << "ScrollBar1" << 1 << 0;
        QTest::newRow("page down raises by one")
            << K { Qt::Key_Tab, Qt::Key_PageDown } << "ScrollBar1" << 1 << 0;
        QTest::newRow("left lowers")
            << K { Qt::Key_Tab, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left } << "ScrollBar1" << 1
            << 0;
        QTest::newRow("up lowers")
            << K { Qt::Key_Tab, Qt::Key_End, Qt::Key_Up } << "ScrollBar1" << 89 << 0;
        QTest::newRow("page up lowers by one")
            << K { Qt::Key_Tab, Qt::Key_End, Qt::Key_PageUp } << "ScrollBar1" << 89 << 0;
        QTest::newRow("left stops at 0")
            << K { Qt::Key_Tab, Qt::Key_Left } << "ScrollBar1" << 0 << 0;
        QTest::newRow("end") << K { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_End } << "ScrollBar2" << 0
                             << 100;
        QTest::newRow("right stops at max")
            << K { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_End, Qt::Key_Right } << "ScrollBar2" << 0
            << 100;
        QTest::newRow("home") << K { Qt::Key_Tab, Qt::Key_End, Qt::Key_Home } << "ScrollBar1" << 0
                              << 0;
    }

    void keyboard()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, focus);
        QFETCH(int, angle);
        QFETCH(int, speed);

        for (const int key : keys) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key & ~Qt::KeyboardModifierMask),
                Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(Form1->ScrollBar1->Position(), angle);
        QCOMPARE(Form1->ScrollBar2->Position(), speed);
    }

    void enterClicksStartFromEveryControl_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("starts");
        QTest::newRow("button") << "Button1" << 0 << true;
        QTest::newRow("angle") << "ScrollBar1" << 0 << true;
        QTest::newRow("speed") << "ScrollBar2" << 0 << true;
        QTest::newRow("keypad enter") << "ScrollBar1" << int(Qt::KeypadModifier) << true;
        QTest::newRow("shift") << "Button1" << int(Qt::ShiftModifier) << false;
        QTest::newRow("ctrl") << "ScrollBar1" << int(Qt::ControlModifier) << false;
        QTest::newRow("alt") << "ScrollBar2" << int(Qt::AltModifier) << false;
    }

    void enterClicksStartFromEveryControl()
    {
        QFETCH(QString, control);
        QFETCH(int, modifiers);
        QFETCH(bool, starts);

        FakeClock clock;
        setThrow(0, 1);
        QSignalSpy clicks(Form1->Button1, &TButton::OnClick);
        auto *widget = Form1->findChild<QWidget *>(control);
        widget->setFocus();
        const auto key = modifiers & Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return;
        QTest::keyClick(widget, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicks.count(), starts ? 1 : 0);
    }

    void labelsEchoTheScrollBars_data()
    {
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("speed");
        QTest::addColumn<QString>("label1");
        QTest::addColumn<QString>("label2");
        QTest::newRow("45 and 50") << 45 << 50 << "Abwurfwinkel  = 45  Grad"
                                   << "Abgeschwindigkeit = 50  m/s";
        QTest::newRow("ends") << 90 << 100 << "Abwurfwinkel  = 90  Grad"
                              << "Abgeschwindigkeit = 100  m/s";
        QTest::newRow("1 and back to 0") << -1 << -1 << "Abwurfwinkel  = 0  Grad"
                                         << "Abgeschwindigkeit = 0  m/s";
    }

    void labelsEchoTheScrollBars()
    {
        QFETCH(int, angle);
        QFETCH(int, speed);
        QFETCH(QString, label1);
        QFETCH(QString, label2);

        if (angle < 0) {
            setThrow(1, 1);
            setThrow(0, 0);
        } else {
            setThrow(angle, speed);
        }
        QCOMPARE(Form1->Label1->Caption(), label1);
        QCOMPARE(Form1->Label2->Caption(), label2);
        // The text stays clear of the scroll bars.
        QCOMPARE_LT(Form1->Label1->Bounds().right(), Form1->ScrollBar1->x());
        QCOMPARE_LT(Form1->Label2->Bounds().right(), Form1->ScrollBar2->x());
    }

    void noChangeNoEvent()
    {
        QSignalSpy changes(Form1->ScrollBar1, &TScrollBar::OnChange);
        Form1->ScrollBar1->setFocus();
        QTest::keyClick(Form1->ScrollBar1, Qt::Key_Left);
        QTest::keyClick(Form1->ScrollBar1, Qt::Key_Home);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(Form1->Label1->Caption(), u"Abwurfwinkel"_s);
    }

    void mouse()
    {
        TScrollBar *bar = Form1->ScrollBar1;
        QSignalSpy changes(bar, &TScrollBar::OnChange);
        // Arrow buttons at the ends, trough between thumb and right arrow.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
        QCOMPARE(bar->Position(), 1);
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 30, bar->height() / 2));
        QCOMPARE(bar->Position(), 2);
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(4, bar->height() / 2));
        QCOMPARE(bar->Position(), 1);
        QCOMPARE(changes.count(), 3);

        // Dragging the thumb to the far end reports the positions on the way.
        changes.clear();
        const QPoint thumb(22, bar->height() / 2);
        QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
        for (int x = thumb.x(); x <= bar->width() + 20; x += 10)
            QTest::mouseMove(bar, QPoint(x, thumb.y()));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() + 20, thumb.y()));
        QCOMPARE(bar->Position(), 90);
        QCOMPARE_GT(changes.count(), 5);
        QCOMPARE(Form1->Label1->Caption(), u"Abwurfwinkel  = 90  Grad"_s);
    }

    void runAt0Degrees1MetrePerSecond()
    {
        enlarge();
        FakeClock clock;
        setThrow(0, 1);
        pressStart();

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
        QCOMPARE(clock.reads, 13u);
        QCOMPARE(canvas().PenPos(), QPoint(107, 440));
    }

    void runAt45Degrees50MetresPerSecond()
    {
        enlarge();
        FakeClock clock;
        setThrow(45, 50);
        pressStart();

        QVERIFY(black(101, 200));
        QVERIFY(black(102, 199));
        QVERIFY(black(486, 398));
        QVERIFY(black(487, 400));
        QVERIFY(!black(488, 402));
        QCOMPARE(pointsInColumn(489), 1);
        QCOMPARE(clock.reads, 388u + 387u);
    }

    void everySegmentReachesTheScreen()
    {
        enlarge();
        FakeClock clock;
        setThrow(45, 50);
        pressStart();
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
        clock.actions[FakeClock::AfterPoint(100)]
            = [this] { PostKey(Form1->ScrollBar2, Qt::Key_End); };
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
        clock.actions[FakeClock::AfterPoint(10)]
            = [this] { PostKey(Form1->Button1, Qt::Key_Return); };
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

    void speedZeroDuringRunEndsIt()
    {
        enlarge();
        FakeClock clock;
        setThrow(0, 1);
        watchForErrorBoxes();
        clock.actions[FakeClock::AfterPoint(3)]
            = [this] { PostKey(Form1->ScrollBar2, Qt::Key_Home); };
        Form1->ScrollBar2->setFocus();
        pressStart();

        QCOMPARE(errorBoxes.size(), 1);
        QCOMPARE(errorBoxes[0].text, u"Gleitkommadivision durch Null."_s);
        // What was drawn stays; nothing of step 4 on.
        QCOMPARE(canvas().PenPos(), QPoint(103, 244));
        QVERIFY(black(102, 219));
    }

    void errorInNestedRunEndsOnlyThatRun()
    {
        enlarge();
        FakeClock clock;
        setThrow(45, 50);
        watchForErrorBoxes();
        // The inner run starts at angle 90 and fails; the outer keeps its angle of 45.
        clock.actions[FakeClock::AfterPoint(5)] = [this] {
            PostKey(Form1->ScrollBar1, Qt::Key_End);
            PostKey(Form1->ScrollBar1, Qt::Key_Return);
        };
        Form1->ScrollBar1->setFocus();
        pressStart();

        QCOMPARE(errorBoxes.size(), 1);
        QCOMPARE(errorBoxes[0].text, u"Ungültige Gleitkommaoperation."_s);
        QCOMPARE(canvas().PenPos(), QPoint(488, 402));
        QVERIFY(black(487, 400));
    }

    void errorBoxHoldsTheRuns()
    {
        enlarge();
        FakeClock clock;
        setThrow(45, 50);
        // The inner run fails at once; while its box is open, the outer run stands still.
        clock.actions[FakeClock::AfterPoint(5)] = [this] {
            PostKey(Form1->ScrollBar1, Qt::Key_End);
            PostKey(Form1->ScrollBar1, Qt::Key_Return);
        };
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

    void repaintLeavesOnlyBackgroundAndControls()
    {
        enlarge();
        FakeClock clock;
        setThrow(45, 50);
        pressStart();
        QVERIFY(black(450, 400));
        QVERIFY(black(100, 150));

        // The surface never gets narrower than the controls need, 337 pixels.
        Form1->resize(250, 180);
        QApplication::processEvents();
        Form1->resize(700, 500);
        QApplication::processEvents();
        QVERIFY(black(100, 150)); // never cut off
        QCOMPARE(canvas().Pixel(450, 400), background());
        QCOMPARE(pointsInColumn(450), 0);
        QCOMPARE(canvas().Image().size(), Form1->viewport()->size());
    }

    void labelChangeWipesItsArea()
    {
        setThrow(0, 1);
        setThrow(0, 0);
        const QRect label = Form1->Label2->Bounds();
        const QImage before = canvas().Image().copy(label);
        canvas().MoveTo(0, label.center().y());
        canvas().LineTo(300, label.center().y());
        QVERIFY(canvas().Image().copy(label) != before);

        setThrow(0, 100);
        setThrow(0, 0);
        QCOMPARE(Form1->Label2->Bounds(), label);
        QCOMPARE(canvas().Image().copy(label), before);
        // Beyond the label's old and new areas the line stays.
        QVERIFY(black(250, label.center().y()));
    }

    void linesNeverCoverControls()
    {
        const QRect button = Form1->Button1->geometry();
        const QImage before = Form1->Surface()->grab(button).toImage();
        canvas().MoveTo(0, button.center().y());
        canvas().LineTo(button.right() + 20, button.center().y());
        QVERIFY(black(button.x() - 1, button.center().y()));
        QCOMPARE(Form1->Surface()->grab(button).toImage(), before);
    }

    void drawingIsClippedToTheClientArea()
    {
        Form1->resize(300, 150);
        QApplication::processEvents();
        canvas().MoveTo(100, 100);
        canvas().LineTo(600, 100);
        QCOMPARE(canvas().PenPos(), QPoint(600, 100));
        QVERIFY(black(299 - Form1->verticalScrollBar()->width(), 100)
            || !Form1->verticalScrollBar()->isVisible());
        QCOMPARE(pointsInColumn(canvas().Image().width() - 1), 0);
    }

    void windowScrollsWhenTooSmallForItsControls_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        QTest::newRow("designed") << QSize(544, 256) << false << false;
        QTest::newRow("just wide enough") << QSize(337, 200) << false << false;
        QTest::newRow("narrow") << QSize(300, 200) << true << false;
        QTest::newRow("low") << QSize(500, 90) << false << true;
    }

    void windowScrollsWhenTooSmallForItsControls()
    {
        QFETCH(QSize, client);
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        Form1->resize(client);
        QApplication::processEvents();
        QCOMPARE(Form1->horizontalScrollBar()->isVisible(), horizontal);
        QCOMPARE(Form1->verticalScrollBar()->isVisible(), vertical);
    }

    void layoutFollowsTheScreen_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("fontHeight");
        QTest::addColumn<int>("textHeight"); // of "0"; the controls scale by textHeight / 13
        QTest::addColumn<QRect>("label1");
        QTest::addColumn<QRect>("label2");
        QTest::addColumn<QRect>("button1");
        QTest::addColumn<QRect>("scrollBar1");
        QTest::addColumn<QRect>("scrollBar2");
        QTest::addColumn<bool>("scrolls"); // sideways, to bring ScrollBar1 into view

        // The label sizes are those of DejaVu Sans Condensed.
        QTest::newRow("96") << 96 << 11 << 13 << QRect(16, 24, 67, 13) << QRect(16, 48, 107, 13)
                            << QRect(16, 80, 75, 25) << QRect(176, 24, 161, 16)
                            << QRect(176, 48, 160, 16) << false;
        QTest::newRow("120") << 120 << 14 << 17 << QRect(21, 31, 85, 17) << QRect(21, 63, 136, 17)
                             << QRect(21, 105, 98, 32) << QRect(230, 31, 211, 21)
                             << QRect(230, 63, 209, 21) << false;
        QTest::newRow("144") << 144 << 17 << 20 << QRect(25, 37, 103, 20) << QRect(25, 74, 165, 20)
                             << QRect(25, 123, 115, 39) << QRect(271, 37, 247, 25)
                             << QRect(271, 74, 246, 24) << false;
        QTest::newRow("192") << 192 << 22 << 26 << QRect(32, 48, 133, 26) << QRect(32, 96, 214, 26)
                             << QRect(32, 160, 150, 50) << QRect(352, 48, 322, 32)
                             << QRect(352, 96, 320, 32) << true;
    }

    void layoutFollowsTheScreen()
    {
        QFETCH(int, dpi);
        QFETCH(int, fontHeight);
        QFETCH(int, textHeight);
        QFETCH(QRect, label1);
        QFETCH(QRect, label2);
        QFETCH(QRect, button1);
        QFETCH(QRect, scrollBar1);
        QFETCH(QRect, scrollBar2);
        QFETCH(bool, scrolls);

        restartAt(dpi);
        QCOMPARE(Form1->PixelsPerInch(), dpi);
        // Qt enlarges nothing by itself.
        QCOMPARE(Form1->devicePixelRatio(), 1.0);
        QCOMPARE(Form1->font().pixelSize(), fontHeight);
        QCOMPARE(Form1->ScaleNumerator(), textHeight);
        QCOMPARE(Form1->ScaleDenominator(), 13);

        QCOMPARE(Form1->frameGeometry(), QRect(191, 108, 546, 281));
        // Each label has its place and the height of the text exactly; its width is that of its
        // text, which font rasterisers round differently, by up to a pixel in fifty (fontconfig's
        // slight hinting on Linux, Qt's own FreeType font list under Windows' offscreen platform).
        for (const auto &[bounds, expected] : { std::pair { Form1->Label1->Bounds(), label1 },
                 { Form1->Label2->Bounds(), label2 } }) {
            QCOMPARE(bounds.topLeft(), expected.topLeft());
            QCOMPARE(bounds.height(), expected.height());
            QCOMPARE_LE(qAbs(bounds.width() - expected.width()), expected.width() / 50);
        }
        QCOMPARE(Form1->Button1->geometry(), button1);
        QCOMPARE(Form1->ScrollBar1->geometry(), scrollBar1);
        QCOMPARE(Form1->ScrollBar2->geometry(), scrollBar2);
        QCOMPARE(Form1->horizontalScrollBar()->isVisible(), scrolls);
        QVERIFY(!Form1->verticalScrollBar()->isVisible());
        // Every control can be scrolled into view.
        QCOMPARE(
            Form1->Surface()->minimumSize(), QSize(scrollBar1.right() + 1, button1.bottom() + 1));
        if (scrolls) {
            QCOMPARE(Form1->horizontalScrollBar()->maximum(),
                scrollBar1.right() + 1 - Form1->viewport()->width());
        }

        // Captions measure themselves in the scaled font.
        setThrow(90, 100);
        QCOMPARE(Form1->Label2->Bounds().size(),
            QFontMetrics(Form1->font()).size(Qt::TextSingleLine, Form1->Label2->Caption()));
        QCOMPARE_LT(Form1->Label2->Bounds().right(), Form1->ScrollBar2->x());

        // The error box has Qt's own font, in points, so it grows with the resolution too.
        FakeClock clock;
        setThrow(0, 0);
        QFont boxFont;
        qreal boxRatio = 0;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            boxFont = box->font();
            boxRatio = box->devicePixelRatio();
            box->accept();
        });
        pressStart();
        QCOMPARE(boxRatio, 1.0);
        QCOMPARE(QFontInfo(boxFont).pixelSize(), qRound(boxFont.pointSizeF() * dpi / 72));
    }

    void plotIsTheSameAtEveryResolution()
    {
        // The 0 degrees, 1 m/s run, in what reaches the screen at 96 and at 192 dpi.
        QRegion controls;
        const auto plot = [&](int dpi) {
            restartAt(dpi);
            enlarge();
            QApplication::processEvents();
            FakeClock clock;
            setThrow(0, 1);
            pressStart();
            QApplication::processEvents();
            // Where either layout has a control, the plot is hidden or wiped.
            for (const QWidget *control : Form1->Surface()->findChildren<QWidget *>())
                controls += control->geometry();
            for (const TLabel *label : { Form1->Label1, Form1->Label2 })
                controls += label->Bounds();
            const QPoint client = Form1->viewport()->mapTo(Form1, QPoint());
            return Form1->screen()
                ->grabWindow(Form1->winId())
                .toImage()
                .copy(QRect(client, QSize(620, 450)))
                .convertToFormat(QImage::Format_RGB32);
        };
        const QImage at96 = plot(96);
        const QImage at192 = plot(192);
        QCOMPARE(at192.size(), QSize(620, 450));

        for (int y = 0; y < 450; ++y) {
            for (int x = 0; x < 620; ++x) {
                if (!controls.contains(QPoint(x, y)) && at96.pixel(x, y) != at192.pixel(x, y))
                    QFAIL(qPrintable(u"pixel (%1, %2) differs"_s.arg(x).arg(y)));
            }
        }
        // The comparison covered the plot: both axes and the run below the button.
        for (const QPoint p : { QPoint(100, 300), QPoint(300, 400), QPoint(104, 278) })
            QVERIFY(!controls.contains(p));
        // One pixel wide: the axes and the steep last segment.
        const auto shown = [&](int x, int y) { return at192.pixel(x, y) == Black; };
        QVERIFY(shown(100, 300) && !shown(99, 300) && !shown(101, 300));
        QVERIFY(shown(300, 400) && !shown(300, 399) && !shown(300, 401));
        QVERIFY(shown(104, 278));
        QCOMPARE(int(shown(105, 420)) + int(shown(106, 420)) + int(shown(107, 420))
                + int(shown(108, 420)),
            1);
    }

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

        QCOMPARE(window->text(QAccessible::Name), u"Tavendor"_s);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(surface->role(), QAccessible::Chart);
        QCOMPARE(surface->text(QAccessible::Name), u"Flugbahn"_s);
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), u"Start"_s);
        QCOMPARE(angle->role(), QAccessible::ScrollBar);
        QCOMPARE(angle->text(QAccessible::Name), u"Abwurfwinkel"_s);
        QCOMPARE(speed->role(), QAccessible::ScrollBar);
        QCOMPARE(speed->text(QAccessible::Name), u"Abwurfgeschwindigkeit"_s);
        QCOMPARE(label1->role(), QAccessible::StaticText);
        QCOMPARE(label1->text(QAccessible::Name), u"Abwurfwinkel"_s);
        QCOMPARE(label2->role(), QAccessible::StaticText);
        QCOMPARE(label2->text(QAccessible::Name), u"Abwurfgeschindigkeit"_s);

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
        // Qt passes events on only while a screen reader listens; offscreen, none ever does.
        QPlatformAccessibility *platform
            = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        static QList<std::pair<QAccessible::Event, QString>> events;
        events.clear();
        QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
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
        platform->setActive(true);
        const auto restore = qScopeGuard([platform] {
            platform->setActive(false);
            QAccessible::installUpdateHandler(nullptr);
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
        QPlatformAccessibility *platform
            = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        static QStringList notified;
        notified.clear();
        QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
            QAccessibleInterface *iface = event->accessibleInterface();
            if (event->type() == QAccessible::ObjectShow && iface
                && iface->role() == QAccessible::Notification)
                notified.append(iface->text(QAccessible::Name));
        });
        platform->setActive(true);
        const auto restore = qScopeGuard([platform] {
            platform->setActive(false);
            QAccessible::installUpdateHandler(nullptr);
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

    void focusIsVisibleFromTheStart()
    {
        // Each control looks different with the focus than without, before any key is pressed.
        const auto look = [](QWidget *control) { return control->grab().toImage(); };
        QWidget *controls[] = { Form1->Button1, Form1->ScrollBar1, Form1->ScrollBar2 };
        QCOMPARE(QApplication::focusWidget(), Form1->Button1);
        QList<QImage> focused;
        QList<QImage> unfocused;
        for (QWidget *control : controls) {
            control->setFocus();
            focused.append(look(control));
        }
        Form1->Button1->setFocus();
        for (QWidget *control : controls)
            unfocused.append(control == Form1->Button1 ? QImage() : look(control));
        Form1->ScrollBar1->setFocus();
        unfocused[0] = look(Form1->Button1);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(focused[i] != unfocused[i], qPrintable(controls[i]->objectName()));
    }

    void focusMarkStandsOut()
    {
        // Along each focused control's edge, 3 : 1 at least against the window's background,
        // and the same control without the focus not.
        const QColor background = Form1->palette().color(QPalette::Window);
        QWidget *controls[] = { Form1->Button1, Form1->ScrollBar1, Form1->ScrollBar2 };
        for (QWidget *control : controls) {
            control->setFocus();
            const QImage focused = control->grab().toImage();
            const QPoint edges[] = { { 0, focused.height() / 2 }, { focused.width() / 2, 1 },
                { focused.width() - 2, focused.height() / 2 } };
            for (const QPoint edge : edges) {
                const double contrast = FocusMark::Contrast(focused.pixelColor(edge), background);
                QVERIFY2(contrast >= 3,
                    qPrintable(u"%1 at (%2, %3): %4 : 1"_s.arg(control->objectName())
                                   .arg(edge.x())
                                   .arg(edge.y())
                                   .arg(contrast)));
            }
        }
    }

    void focusMarkColourReaches3To1_data()
    {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("highlight");
        QTest::newRow("light grey, pale blue") << QColor(0xefefef) << QColor(0x308cc6);
        QTest::newRow("white, dark blue") << QColor(Qt::white) << QColor(0x0000c0);
        QTest::newRow("white, yellow") << QColor(Qt::white) << QColor(Qt::yellow);
        QTest::newRow("dark, dark blue") << QColor(0x202020) << QColor(0x1a3a6a);
        QTest::newRow("mid grey, grey") << QColor(0x808080) << QColor(0x808080);
    }

    void focusMarkColourReaches3To1()
    {
        QFETCH(QColor, window);
        QFETCH(QColor, highlight);
        QPalette palette;
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::Highlight, highlight);
        const QColor mark = FocusMark::Colour(palette);
        QVERIFY2(FocusMark::Contrast(mark, window) >= 3, qPrintable(mark.name()));
        // The style's own colour where it already stands out.
        if (FocusMark::Contrast(highlight, window) >= 3)
            QCOMPARE(mark, highlight);
    }

    void pngIsTheWindowsPlot_data()
    {
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("status");
        QTest::newRow("45 and 50") << 45 << 50 << 0;
        QTest::newRow("0 and 1, steep end") << 0 << 1 << 0;
        QTest::newRow("45 and 100, beyond the top") << 45 << 100 << 0;
        QTest::newRow("80 and 70, across labels and scroll bars") << 80 << 70 << 0;
        QTest::newRow("89 and 1, far below") << 89 << 1 << 0;
        QTest::newRow("90, the axes only") << 90 << 50 << 1;
    }

    void pngIsTheWindowsPlot()
    {
        QFETCH(int, angle);
        QFETCH(int, speed);
        QFETCH(int, status);

        // The picture is the client area from its top-left corner, 700 x 500 pixels.
        const QSize size(700, 500);
        Form1->resize(size + QSize(50, 50));
        QApplication::processEvents();
        QCOMPARE_GE(canvas().Image().width(), size.width());
        QCOMPARE_GE(canvas().Image().height(), size.height());
        FakeClock clock;
        setThrow(angle, speed);
        watchForErrorBoxes();
        const QImage before = canvas().Image().copy(QRect(QPoint(), size));
        pressStart();
        QCOMPARE(errorBoxes.size(), status);

        // The real tool, without a display.
        QTemporaryDir dir;
        const QString file = dir.filePath(u"w.png"_s);
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"DISPLAY"_s);
        environment.remove(u"WAYLAND_DISPLAY"_s);
        environment.remove(u"QT_QPA_PLATFORM"_s);
        tool.setProcessEnvironment(environment);
        tool.start(u"" TAVENDOR_TABLE_EXE ""_s,
            { u"--png"_s, file, QString::number(angle), QString::number(speed) });
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitCode(), status);
        QCOMPARE(tool.readAllStandardOutput(), QByteArray());

        // Where the picture is black the run drew; everywhere else the window kept what it had
        // (background, label text, lines under the controls).
        const QImage png = QImage(file).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(png.size(), size);
        int drawn = 0;
        QList<QPoint> differences;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const bool black = png.pixel(x, y) == Black;
                QVERIFY(black || png.pixel(x, y) == 0xffffffff);
                drawn += black;
                if (canvas().Pixel(x, y) != (black ? Black : before.pixel(x, y)))
                    differences << QPoint(x, y);
            }
        }
        QVERIFY2(differences.isEmpty(),
            qPrintable(u"%1 pixels differ, the first at (%2, %3)"_s.arg(differences.size())
                           .arg(differences.value(0).x())
                           .arg(differences.value(0).y())));
        QCOMPARE_GE(drawn, 800); // the axes at least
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

QTEST_APPLESS_MAIN(MainWindowTest)
#include "main_window_test.moc"
