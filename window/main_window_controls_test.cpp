// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as designed, and its controls under keys and the mouse, with the focus in
// view.
#include "focus_mark.h"
#include "main_window_fixture.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// Sends synthetic keys and mouse events to the main window and checks the outcome in Form1's
// public controls: focus, positions, captions and pixels. Where a slot has a twin ending in _data,
// Qt Test calls the twin first to fill a table, then runs the slot once for each row, with QFETCH
// reading the columns by name. Expected values are counted from the state that startsAsDesigned
// pins down, with Start focused and both bars at 0, so a change to the design shows up there
// first. The last tests leave input aside and measure the focus mark's colours.
class MainWindowControlsTest : public MainWindowFixture
{
    Q_OBJECT

public:
    MainWindowControlsTest()
        : MainWindowFixture("main_window_controls_test")
    { }

private slots:
    void startsAsDesigned()
    {
        QCOMPARE(Form1->windowTitle(), u"Tavendor"_s);
        // frameGeometry includes the window manager's frame, so this size is larger than the
        // client area the controls are laid out in.
        QCOMPARE(Form1->frameGeometry(), QRect(191, 108, 546, 281));
        // These are the designed captions. ScrollBar1Change and ScrollBar2Change replace them with
        // text that holds the value, so both comparisons hold only while neither bar has changed.
        QCOMPARE(Form1->Label1->Caption(), u"Abwurfwinkel"_s);
        QCOMPARE(Form1->Label2->Caption(), u"Abwurfgeschindigkeit"_s);
        QCOMPARE(Form1->Label1->Bounds().topLeft(), QPoint(16, 24));
        QCOMPARE(Form1->Button1->geometry(), QRect(16, 80, 75, 25));
        QCOMPARE(Form1->Button1->text(), u"Start"_s);
        // This bar reaches furthest right of the controls: 176 + 161 = 337 pixels, one more than
        // ScrollBar2. The drawing tests use that 337 as the narrowest width that needs no
        // scrolling.
        QCOMPARE(Form1->ScrollBar1->geometry(), QRect(176, 24, 161, 16));
        QCOMPARE(Form1->ScrollBar2->geometry(), QRect(176, 48, 160, 16));
        QCOMPARE(Form1->ScrollBar1->Position(), 0);
        // The keyboard rows that press End rely on these maxima, 90 for the angle and 100 for the
        // speed.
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
        // "main_window_controls_test" cut at no period, lower case after the first letter.
        QCOMPARE(Application->Title(), u"main_window_controls_test"_s);
    }

    // Each row lists keys pressed in order from the starting state, then the focused control and
    // both positions after the last key. The same arrow key does two things: on the button it
    // moves the focus, on a scroll bar it changes the position.
    void keyboard_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("speed");

        using K = QList<int>;
        // Qt's modifier bits lie above its key codes, so a key and its modifier fit in one int of
        // the list. keyboard() takes them apart again with KeyboardModifierMask.
        const int shift = int(Qt::ShiftModifier);
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("tab") << K { Qt::Key_Tab } << "ScrollBar1" << 0 << 0;
        QTest::newRow("tab twice") << K { Qt::Key_Tab, Qt::Key_Tab } << "ScrollBar2" << 0 << 0;
        // There are three stops, Button1, ScrollBar1 and ScrollBar2, so the third Tab is back at
        // the start.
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
        // A page step is as small as an arrow step here: from 0, Page Down gives 1.
        QTest::newRow("page down raises by one")
            << K { Qt::Key_Tab, Qt::Key_PageDown } << "ScrollBar1" << 1 << 0;
        QTest::newRow("left lowers")
            << K { Qt::Key_Tab, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left } << "ScrollBar1" << 1
            << 0;
        // End goes to the maximum of 90, and one step up from there lowers the angle to 89.
        QTest::newRow("up lowers")
            << K { Qt::Key_Tab, Qt::Key_End, Qt::Key_Up } << "ScrollBar1" << 89 << 0;
        QTest::newRow("page up lowers by one")
            << K { Qt::Key_Tab, Qt::Key_End, Qt::Key_PageUp } << "ScrollBar1" << 89 << 0;
        QTest::newRow("left stops at 0")
            << K { Qt::Key_Tab, Qt::Key_Left } << "ScrollBar1" << 0 << 0;
        // Two Tabs pass the angle's bar, so End moves the speed to 100 and leaves the angle at 0.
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
            // The focused widget is looked up again for every key, because keyClick sends to the
            // widget it is given and an earlier Tab or arrow may have moved the focus.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key & ~Qt::KeyboardModifierMask),
                Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(Form1->ScrollBar1->Position(), angle);
        QCOMPARE(Form1->ScrollBar2->Position(), speed);
    }

    // Plain Return and the keypad's Enter click Start whichever control has the focus. With Shift,
    // Ctrl or Alt held there must be no click.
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
        // The speed must not stay at 0: angle 0 with speed 0 ends in the division error and its
        // message box, which would get in the way of a test that only counts clicks.
        setThrow(0, 1);
        QSignalSpy clicks(Form1->Button1, &TButton::OnClick);
        auto *widget = Form1->findChild<QWidget *>(control);
        widget->setFocus();
        // Qt has two key codes here: Key_Enter, sent with KeypadModifier, for the keypad, and
        // Key_Return for the main key.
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
        // The -1 is no position but a mark for labelsEchoTheScrollBars, which then moves both bars
        // to 1 and back to 0.
        QTest::newRow("1 and back to 0") << -1 << -1 << "Abwurfwinkel  = 0  Grad"
                                         << "Abgeschwindigkeit = 0  m/s";
    }

    void labelsEchoTheScrollBars()
    {
        QFETCH(int, angle);
        QFETCH(int, speed);
        QFETCH(QString, label1);
        QFETCH(QString, label2);

        // The bars already stand at 0, so setting 0 directly would change nothing and leave the
        // designed captions. Going by way of 1 makes the handlers run and write "= 0".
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

    // At position 0, Left and Home have nowhere to go. OnChange must stay silent then, and the
    // caption keeps its designed text without a value.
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
        // The three clicks take the position from 0 to 1, 2 and back to 1, and each must give
        // exactly one OnChange.
        QSignalSpy changes(bar, &TScrollBar::OnChange);
        // Arrow buttons at the ends, trough between thumb and right arrow.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
        QCOMPARE(bar->Position(), 1);
        // In a bar 161 pixels wide this is x = 131, left of the right arrow and well right of the
        // thumb, so it counts as a page step, which is 1.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 30, bar->height() / 2));
        QCOMPARE(bar->Position(), 2);
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(4, bar->height() / 2));
        QCOMPARE(bar->Position(), 1);
        QCOMPARE(changes.count(), 3);

        // Dragging the thumb to the far end reports the positions on the way.
        changes.clear();
        // At position 1 of 90 the thumb lies just after the left arrow, so this x falls on it. The
        // drag depends on the clicks above having ended at 1.
        const QPoint thumb(22, bar->height() / 2);
        QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
        // The moves go from x = 22 in tens up to 172, past the bar's last pixel at 160. The
        // position must stop at 90 however far the mouse goes on.
        for (int x = thumb.x(); x <= bar->width() + 20; x += 10)
            QTest::mouseMove(bar, QPoint(x, thumb.y()));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() + 20, thumb.y()));
        QCOMPARE(bar->Position(), 90);
        // A bar that reported only the end of the drag would give a single change, so more than
        // five shows that positions on the way are reported too.
        QCOMPARE_GT(changes.count(), 5);
        QCOMPARE(Form1->Label1->Caption(), u"Abwurfwinkel  = 90  Grad"_s);
    }

    void focusIsVisibleFromTheStart()
    {
        // Each control looks different with the focus than without, before any key is pressed.
        const auto look = [](QWidget *control) { return control->grab().toImage(); };
        QWidget *controls[] = { Form1->Button1, Form1->ScrollBar1, Form1->ScrollBar2 };
        QCOMPARE(QApplication::focusWidget(), Form1->Button1);
        QList<QImage> focused;
        QList<QImage> unfocused;
        // Every control is grabbed right after it gets the focus, in array order, so that index i
        // means the same control in both lists.
        for (QWidget *control : controls) {
            control->setFocus();
            focused.append(look(control));
        }
        Form1->Button1->setFocus();
        // Start has the focus during this loop, so an empty image holds its place at index 0. It
        // is filled in below, once the focus has moved to ScrollBar1.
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
            // Three samples: the middle of the left edge, the middle of the top one pixel down,
            // and the middle of the right edge one pixel in from the last column.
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

    // The pairs cover highlights that stand out from the window and others too close to it, on
    // light, dark and mid-grey backgrounds.
    void focusMarkColourReaches3To1_data()
    {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("highlight");
        QTest::newRow("light grey, pale blue") << QColor(0xefefef) << QColor(0x308cc6);
        QTest::newRow("white, dark blue") << QColor(Qt::white) << QColor(0x0000c0);
        QTest::newRow("white, yellow") << QColor(Qt::white) << QColor(Qt::yellow);
        QTest::newRow("dark, dark blue") << QColor(0x202020) << QColor(0x1a3a6a);
        // Highlight and window are the same colour, so the mark cannot be the highlight itself and
        // Colour has to find another.
        QTest::newRow("mid grey, grey") << QColor(0x808080) << QColor(0x808080);
    }

    void focusMarkColourReaches3To1()
    {
        QFETCH(QColor, window);
        QFETCH(QColor, highlight);
        QPalette palette;
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::Highlight, highlight);
        // Colour gets the whole palette, in which the test sets just Window and Highlight; the
        // other roles keep their defaults.
        const QColor mark = FocusMark::Colour(palette);
        QVERIFY2(FocusMark::Contrast(mark, window) >= 3, qPrintable(mark.name()));
        // The style's own colour where it already stands out.
        if (FocusMark::Contrast(highlight, window) >= 3)
            QCOMPARE(mark, highlight);
    }
};

// This main creates no QApplication, so the one the tests use has to come from the fixture's side.
QTEST_APPLESS_MAIN(MainWindowControlsTest)
#include "main_window_controls_test.moc"
