// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The form framework on its own: descriptions, binding by name, the error box, waiting and
// drawing.
#include "application.h"
#include "button.h"
#include "canvas.h"
#include "form.h"
#include "label.h"
#include "scroll_bar.h"
#include "tick_count.h"

#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;

class TTestForm : public TForm
{
    Q_OBJECT
    Q_CLASSINFO("Description", ":/test_forms/test_form.json")
    Q_PROPERTY(TLabel *Text MEMBER Text)
    Q_PROPERTY(TScrollBar *Bar MEMBER Bar)
    Q_PROPERTY(TButton *Go MEMBER Go)

public:
    TLabel *Text = nullptr;
    TScrollBar *Bar = nullptr;
    TButton *Go = nullptr;

    int clicks = 0;
    QList<int> changes;
    std::optional<std::string> failure; // what GoClick throws
    std::function<void()> whileGoing; // what else GoClick does

private slots:
    void GoClick()
    {
        ++clicks;
        if (whileGoing)
            whileGoing();
        if (failure)
            throw std::runtime_error(*failure);
    }
    void BarChange() { changes.append(Bar->Position()); }
};

// Descriptions that do not fit their class.
class TNoMemberForm : public TForm
{
    Q_OBJECT
    Q_CLASSINFO("Description", ":/test_forms/no_member.json")
};

class TOneButtonForm : public TForm
{
    Q_OBJECT
    Q_PROPERTY(TButton *Go MEMBER Go)
public:
    TButton *Go = nullptr;
};

class TUnknownPropertyForm : public TOneButtonForm
{
    Q_OBJECT
    Q_CLASSINFO("Description", ":/test_forms/unknown_property.json")
};

class TNoHandlerForm : public TOneButtonForm
{
    Q_OBJECT
    Q_CLASSINFO("Description", ":/test_forms/no_handler.json")
};

class TUnknownClassForm : public TOneButtonForm
{
    Q_OBJECT
    Q_CLASSINFO("Description", ":/test_forms/unknown_class.json")
};

class TOneLabelForm : public TForm
{
    Q_OBJECT
    Q_PROPERTY(TLabel *Text MEMBER Text)
public:
    TLabel *Text = nullptr;
};

class TNoControlForm : public TOneLabelForm
{
    Q_OBJECT
    Q_CLASSINFO("Description", ":/test_forms/no_control.json")
};

class TLabelAsControlForm : public TOneLabelForm
{
    Q_OBJECT
    Q_CLASSINFO("Description", ":/test_forms/label_as_control.json")
};

class FormTest : public QObject
{
    Q_OBJECT

    std::optional<TApplication> application;
    int argc = 1;
    char name[10] = "form_test";
    char *argv[2] = { name, nullptr };
    TTestForm *form = nullptr;

    template <class Form> QString loadError()
    {
        Form *broken = nullptr;
        try {
            Application->CreateForm(broken);
        } catch (const std::runtime_error &error) {
            return QString::fromUtf8(error.what());
        }
        return {};
    }

private slots:
    void init()
    {
        application.emplace(argc, argv);
        Application->Initialize();
        Application->CreateForm(form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }

    void cleanup() { application.reset(); }

    void descriptionSetsEverything()
    {
        QCOMPARE(Application->MainForm(), form);
        QCOMPARE(form->windowTitle(), u"Probe"_s);
        QCOMPARE(form->frameGeometry(), QRect(10, 20, 300, 200));
        QCOMPARE(form->font().pixelSize(), 11);
        QCOMPARE(form->Text->Caption(), u"Hallo"_s);
        QCOMPARE(form->Text->Bounds(), QRect(8, 8, 50, 13));
        QCOMPARE(form->Bar->geometry(), QRect(8, 30, 120, 16));
        // The range is set before the position, whatever the order in the file.
        QCOMPARE(form->Bar->minimum(), 5);
        QCOMPARE(form->Bar->maximum(), 9);
        QCOMPARE(form->Bar->Position(), 7);
        QCOMPARE(form->Bar->pageStep(), 2);
        QCOMPARE(form->Go->text(), u"Los"_s);
        QCOMPARE(QApplication::focusWidget(), form->Bar); // first in tab order
        // Loading fired no events.
        QCOMPARE(form->changes, QList<int>());
        QCOMPARE(form->clicks, 0);
    }

    void handlersAreBoundByName()
    {
        QTest::mouseClick(form->Go, Qt::LeftButton);
        QCOMPARE(form->clicks, 1);
        QTest::keyClick(form->Bar, Qt::Key_Right);
        QTest::keyClick(form->Bar, Qt::Key_PageUp);
        QTest::keyClick(form->Bar, Qt::Key_End);
        QCOMPARE(form->changes, QList<int>({ 8, 6, 9 }));
        QTest::keyClick(form->Bar, Qt::Key_Return); // the default button
        QCOMPARE(form->clicks, 2);
    }

    void brokenDescriptionsFail()
    {
        QVERIFY(loadError<TNoMemberForm>().contains(u"no member Missing"_s));
        QVERIFY(loadError<TUnknownPropertyForm>().contains(u"no property Colour"_s));
        QVERIFY(loadError<TNoHandlerForm>().contains(u"cannot bind OnClick to Nowhere"_s));
        QVERIFY(loadError<TUnknownClassForm>().contains(u"unknown class TEdit"_s));
        // A label names its control by name, and only a control will do.
        QVERIFY(loadError<TNoControlForm>().contains(u"Text: no control Nowhere"_s));
        QVERIFY(loadError<TLabelAsControlForm>().contains(u"Text: FocusControl cannot be Text"_s));
    }

    void exceptionsEndInTheErrorBox_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Kaputt"
                                << "Kaputt.";
        QTest::newRow("umlaut") << "Ungültig"
                                << "Ungültig.";
        QTest::newRow("period") << "Schon."
                                << "Schon.";
        QTest::newRow("sorts before the period") << "Halt!"
                                                 << "Halt!";
        QTest::newRow("empty") << ""
                               << "";
    }

    void exceptionsEndInTheErrorBox()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);

        form->failure = message.toStdString();
        QString text, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            box->accept();
        });
        QTest::mouseClick(form->Go, Qt::LeftButton);

        QCOMPARE(text, shown);
        QCOMPARE(title, u"form_test"_s);
        QCOMPARE(icon, QMessageBox::Critical);
        QVERIFY(!Application->Busy());
    }

    void waitingProcessesEventsAtLeastOnce()
    {
        bool delivered = false;
        QTimer::singleShot(0, this, [&] { delivered = true; });
        Application->ProcessMessagesUntil(0); // long past
        QVERIFY(delivered);
    }

    void waitingLastsUntilTheDeadlineAndHandlesEvents()
    {
        int fired = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { ++fired; });
        ticker.start(5);
        const auto start = GetTickCount();
        Application->ProcessMessagesUntil(start + 50);
        QCOMPARE_GE(GetTickCount(), start + 50);
        QCOMPARE_GT(fired, 0);
    }

    void closingWaitsForRunningHandlers()
    {
        // A handler that closes the window and goes on working.
        bool visibleAfterClose = false;
        form->whileGoing = [&] {
            form->close();
            visibleAfterClose = form->isVisible();
        };
        QTest::mouseClick(form->Go, Qt::LeftButton);
        QVERIFY(visibleAfterClose);
        QVERIFY(Application->Terminated());
        // With nothing running, closing is immediate.
        form->close();
        QVERIFY(!form->isVisible());
    }

    void lineToLeavesOutTheEndPixel_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        const QPoint centre(20, 20);
        for (const QPoint to : { QPoint(30, 20), QPoint(10, 20), QPoint(20, 30), QPoint(20, 10),
                 QPoint(30, 30), QPoint(10, 10), QPoint(30, 13), QPoint(11, 27), QPoint(21, 19) })
            QTest::addRow("to (%d, %d)", to.x(), to.y()) << centre << to;
    }

    void lineToLeavesOutTheEndPixel()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);

        TCanvas *canvas = form->Canvas();
        const QImage before = canvas->Image();
        canvas->MoveTo(from.x(), from.y());
        canvas->LineTo(to.x(), to.y());
        QCOMPARE(canvas->PenPos(), to);

        int changed = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x)
                changed += canvas->Pixel(x, y) != before.pixel(x, y);
        }
        const QPoint d = to - from;
        QCOMPARE(changed, std::max(std::abs(d.x()), std::abs(d.y())));
        QCOMPARE(canvas->Pixel(from.x(), from.y()), qRgb(0, 0, 0));
        QCOMPARE(canvas->Pixel(to.x(), to.y()), before.pixel(to));
    }
};

QTEST_APPLESS_MAIN(FormTest)
#include "form_test.moc"
