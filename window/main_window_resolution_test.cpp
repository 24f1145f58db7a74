// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window on screens of other resolutions: its layout, its error box, and the plot,
// which stays the same.
#include "label.h"
#include "main_window_fixture.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class MainWindowResolutionTest : public MainWindowFixture
{
    Q_OBJECT

public:
    MainWindowResolutionTest()
        : MainWindowFixture("main_window_resolution_test")
    { }

private:
    // In the working folder: Qt reads the platform's options up to the next colon, which a
    // Windows path would have after its drive letter.
    QTemporaryDir screens { u"screens-XXXXXX"_s };

    // Starts the program again on an offscreen screen that reports the given resolution, as
    // X11 does with Xft.dpi.
    void restartAt(int dpi)
    {
        end();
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

private slots:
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
};

QTEST_APPLESS_MAIN(MainWindowResolutionTest)
#include "main_window_resolution_test.moc"
