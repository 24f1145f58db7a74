// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the main window keeps of a plot: repaints, labels and controls over it, the client area
// it is clipped to, scrolling, and tavendor-table's picture of the same run.
#include "main_window_fixture.h"

#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Puts black lines on the main window's canvas, by a real run or directly with MoveTo and LineTo,
// then resizes, relabels or grabs the window and checks which pixels survived. Most checks compare
// against an image copied before the drawing, or look up single pixels whose place follows from
// the layout. The last test also starts the table tool as a separate process and compares its PNG
// with the window's canvas pixel by pixel.
class MainWindowDrawingTest : public MainWindowFixture
{
    Q_OBJECT

public:
    MainWindowDrawingTest()
        : MainWindowFixture("main_window_drawing_test")
    { }

private slots:
    void repaintLeavesOnlyBackgroundAndControls()
    {
        runAtOnce(45, 50);
        QVERIFY(black(450, 400));
        QVERIFY(black(100, 150));

        // The surface never gets narrower than the controls need, 337 pixels.
        Form1->resize(250, 180);
        // The shrinking has to be carried through before the window grows again, since it is what
        // cuts off the plot.
        QApplication::processEvents();
        Form1->resize(700, 500);
        QApplication::processEvents();
        QVERIFY(black(100, 150)); // never cut off
        // Row 400 lay outside the shrunken surface, so it comes back as plain background. The
        // point at (100, 150) was inside 337 x 180 and keeps its black.
        QCOMPARE(canvas().Pixel(450, 400), background());
        QCOMPARE(pointsInColumn(450), 0);
        QCOMPARE(canvas().Image().size(), Form1->viewport()->size());
    }

    void labelChangeWipesItsArea()
    {
        // The detour by way of 1 gives the label its "= 0" text before the picture is taken. The
        // designed caption would have other bounds and could not be compared with the end state.
        setThrow(0, 1);
        setThrow(0, 0);
        const QRect label = Form1->Label2->Bounds();
        const QImage before = canvas().Image().copy(label);
        canvas().MoveTo(0, label.center().y());
        canvas().LineTo(300, label.center().y());
        QVERIFY(canvas().Image().copy(label) != before);

        // The caption grows to "= 100" and shrinks to "= 0" again, so both the wider and the
        // narrower area are wiped and the text ends as it began.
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
        // Grabbing the surface renders its child controls as well, so this shows the button as the
        // user sees it, over whatever the canvas holds.
        const QImage before = Form1->Surface()->grab(button).toImage();
        canvas().MoveTo(0, button.center().y());
        canvas().LineTo(button.right() + 20, button.center().y());
        // One pixel left of the button the line does show, which proves that it was drawn and
        // passes underneath.
        QVERIFY(black(button.x() - 1, button.center().y()));
        QCOMPARE(Form1->Surface()->grab(button).toImage(), before);
    }

    void drawingIsClippedToTheClientArea()
    {
        Form1->resize(300, 150);
        QApplication::processEvents();
        canvas().MoveTo(100, 100);
        canvas().LineTo(600, 100);
        // Only the pixels are clipped. The pen still moves to the point asked for, so a following
        // LineTo would start from 600.
        QCOMPARE(canvas().PenPos(), QPoint(600, 100));
        QVERIFY(black(299 - Form1->verticalScrollBar()->width(), 100)
            || !Form1->verticalScrollBar()->isVisible());
        // The surface stays 337 pixels wide in a window of 300, so its last column lies beyond the
        // client area and the line must not reach it.
        QCOMPARE(pointsInColumn(canvas().Image().width() - 1), 0);
    }

    void windowScrollsWhenTooSmallForItsControls_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        QTest::newRow("designed") << QSize(544, 256) << false << false;
        // 337 is ScrollBar1's right end, 176 + 161, so 300 is too narrow. Downwards the button
        // ends at 80 + 25 = 105, so a height of 200 is enough and 90 is not.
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

    void pngIsTheWindowsPlot_data()
    {
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("speed");
        // One number serves twice: the error boxes the window shows and the tool's exit code, both
        // 1 at angle 90.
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
        // The window is made 50 pixels larger each way than the part compared, and the two checks
        // below make sure the canvas covers all of it.
        Form1->resize(size + QSize(50, 50));
        QApplication::processEvents();
        QCOMPARE_GE(canvas().Image().width(), size.width());
        QCOMPARE_GE(canvas().Image().height(), size.height());
        FakeClock clock;
        setThrow(angle, speed);
        watchForErrorBoxes();
        // Copied after setThrow, which rewrites the labels, and before Start, so that the run's
        // own drawing is the only difference.
        const QImage before = canvas().Image().copy(QRect(QPoint(), size));
        pressStart();
        QCOMPARE(errorBoxes.size(), status);

        // The real tool, without a display.
        QTemporaryDir dir;
        const QString file = dir.filePath(u"w.png"_s);
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without these variables the tool can neither find a display nor take over the platform
        // plugin chosen for this test.
        environment.remove(u"DISPLAY"_s);
        environment.remove(u"WAYLAND_DISPLAY"_s);
        environment.remove(u"QT_QPA_PLATFORM"_s);
        tool.setProcessEnvironment(environment);
        // The macro is a string literal; the neighbouring literals join with it into a single
        // UTF-16 one for the _s suffix.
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
                // Every pixel must be pure black or pure white, so smoothed line edges would fail
                // here.
                QVERIFY(black || png.pixel(x, y) == 0xffffffff);
                drawn += black;
                if (canvas().Pixel(x, y) != (black ? Black : before.pixel(x, y)))
                    differences << QPoint(x, y);
            }
        }
        // value(0) gives a default point for an empty list, where at(0) would be out of range.
        QVERIFY2(differences.isEmpty(),
            qPrintable(u"%1 pixels differ, the first at (%2, %3)"_s.arg(differences.size())
                           .arg(differences.value(0).x())
                           .arg(differences.value(0).y())));
        QCOMPARE_GE(drawn, 800); // the axes at least
    }
};

QTEST_APPLESS_MAIN(MainWindowDrawingTest)
#include "main_window_drawing_test.moc"
