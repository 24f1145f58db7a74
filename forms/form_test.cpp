// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The form framework on its own: descriptions, binding by name, the error box, scaling, and
// what a screen reader learns.
#include "accessible_mirror.h"
#include "application.h"
#include "button.h"
#include "form.h"
#include "form_loader.h"
#include "label.h"
#include "notification.h"
#include "scroll_bar.h"
#include "surface.h"
#include "test_application.h"
#include "test_listener.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtGui/qpa/qwindowsysteminterface.h>

#include <functional>
#include <optional>
#include <stdexcept>

using namespace Qt::StringLiterals;

// The form most tests run on. The loader fills its three members through the properties of the
// same names, and its slots record what the controls' events did.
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
    // Empty means that GoClick returns normally. An empty string is still a failure, thrown with
    // an empty message.
    std::optional<std::string> failure; // what GoClick throws
    std::function<void()> whileGoing; // what else GoClick does

private slots:
    // Counts first, so that a call that throws is counted too; whileGoing runs while the handler
    // is still on the stack, before the throw.
    void GoClick()
    {
        ++clicks;
        if (whileGoing)
            whileGoing();
        if (failure)
            throw std::runtime_error(*failure);
    }
    // Reads the bar while the event is being handled, so the list holds the positions as the
    // handler sees them.
    void BarChange() { changes.append(Bar->Position()); }
};

// A form with a button and a label, for descriptions that do not fit it.
class TBrokenForm : public TForm
{
    Q_OBJECT
    Q_PROPERTY(TButton *Go MEMBER Go)
    Q_PROPERTY(TLabel *Text MEMBER Text)
public:
    // The class declares no description and no slots of its own, so the test passes a path to the
    // loader itself and a handler named in a description finds nothing to bind to.
    TButton *Go = nullptr;
    TLabel *Text = nullptr;
};

namespace {

using Heard = std::pair<QAccessible::Event, QString>;

} // namespace

// Each test gets a fresh application and form from init and gives them up in cleanup, so counters,
// focus and layout do not carry over from one test or data row to the next.
class FormTest : public QObject
{
    Q_OBJECT

    TTestApplication application { "form_test" };
    // Set anew by CreateForm before each test; not to be used after cleanup.
    TTestForm *form = nullptr;

private slots:
    void init()
    {
        application.Start();
        Application->CreateForm(form);
        form->show();
        // Geometry and focus are checked right away by the tests, so the window has to be on the
        // screen first. If this fails, Qt Test skips the test function but still runs cleanup.
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }

    void cleanup() { application.End(); }

    // The expected values are the description's own numbers, unscaled. They hold as long as the
    // screen reports the resolution the description was laid out for, where TForm::ScaleTo returns
    // before it touches a bound.
    void descriptionSetsEverything()
    {
        QCOMPARE(Application->MainForm(), form);
        QCOMPARE(form->windowTitle(), u"Probe"_s);
        // The frame, not the client area, has the described place and size; TForm::FitOuterSize
        // takes the margins off once they are known.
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

    // The bar starts at 7 in the range 5 to 9 with a page of 2: Right gives 8, Page Up takes two
    // off and gives 6, End goes to 9.
    void handlersAreBoundByName()
    {
        QTest::mouseClick(form->Go, Qt::LeftButton);
        QCOMPARE(form->clicks, 1);
        QTest::keyClick(form->Bar, Qt::Key_Right);
        QTest::keyClick(form->Bar, Qt::Key_PageUp);
        QTest::keyClick(form->Bar, Qt::Key_End);
        QCOMPARE(form->changes, QList<int>({ 8, 6, 9 }));
        // The key goes to the bar, which has the focus, and passes on to TForm::keyPressEvent,
        // which clicks the first default button.
        QTest::keyClick(form->Bar, Qt::Key_Return); // the default button
        QCOMPARE(form->clicks, 2);
    }

    void brokenDescriptionsFail_data()
    {
        // Each row is a description in test_forms, named as the row is.
        QTest::addColumn<QString>("error");
        // Expected texts leave out the start of the path, since the test compares only the end of
        // the message.
        QTest::newRow("none") << u"cannot read :/test_forms/none.json"_s;
        // A sound description, but of TTestForm, so the class check refuses it.
        QTest::newRow("test_form") << u"test_form.json does not describe TBrokenForm"_s;
        QTest::newRow("no_member") << u"TBrokenForm has no member Missing"_s;
        // Colour is still in the map after all properties were visited, which is what
        // WriteProperties reports.
        QTest::newRow("unknown_property") << u"Go: no property Colour"_s;
        QTest::newRow("no_handler") << u"Go: cannot bind OnClick to Nowhere"_s;
        QTest::newRow("unknown_class") << u"Go: unknown class TEdit"_s;
        // A label names its control by name, and only a control will do.
        QTest::newRow("no_control") << u"Text: no control Nowhere"_s;
        // The label exists and is found, but its type does not fit the property, so the write
        // fails and not the lookup.
        QTest::newRow("label_as_control") << u"Text: FocusControl cannot be Text"_s;
    }

    void brokenDescriptionsFail()
    {
        QFETCH(QString, error);
        TBrokenForm broken;
        // Stays empty when nothing is thrown, and then the comparison at the end fails, so a
        // description that loads by mistake is noticed.
        QString what;
        try {
            TFormLoader::Load(
                &broken, u":/test_forms/%1.json"_s.arg(QLatin1String(QTest::currentDataTag())));
        } catch (const std::runtime_error &failure) {
            // Fail wrote the message as UTF-8, so it is read back the same way.
            what = QString::fromUtf8(failure.what());
        }
        QVERIFY2(what.endsWith(error), qPrintable(what));
    }

    // A full stop is expected after a message that ends in a letter, and no second one after a
    // message that has its own.
    void exceptionsEndInTheErrorBox_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Kaputt"
                                << "Kaputt.";
        // The umlaut takes two bytes in UTF-8, so this row also checks that the text survives the
        // way through std::string.
        QTest::newRow("umlaut") << "Ungültig"
                                << "Ungültig.";
        QTest::newRow("period") << "Schon."
                                << "Schon.";
        // The exclamation mark is character 33 and the full stop 46; a message ending in it is
        // shown unchanged.
        QTest::newRow("sorts before the period") << "Halt!"
                                                 << "Halt!";
        // There is no last character to judge by, and the box is expected to stay empty too.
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
        // Set up before the click, because the click does not return until the modal box is
        // closed; the timer fires in the box's own event loop.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            // Only copied here and compared after the box is gone: a failed comparison would leave
            // the lambda before accept(), and the box would stay open.
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            box->accept();
        });
        QTest::mouseClick(form->Go, Qt::LeftButton);

        QCOMPARE(text, shown);
        QCOMPARE(title, u"form_test"_s);
        QCOMPARE(icon, QMessageBox::Critical);
        // The handler left by an exception, and the count of running handlers has to be back at
        // none all the same, or the main window could no longer be closed.
        QVERIFY(!Application->Busy());
    }

    void closingWaitsForRunningHandlers()
    {
        // A handler that closes the window and goes on working.
        bool visibleAfterClose = false;
        // Runs inside GoClick, so the application is busy when TForm::closeEvent asks: the program
        // is told to terminate, but the close event is refused and the window stays visible.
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

    void formIsAWindowToScreenReaders()
    {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form);
        QVERIFY(window && window->isValid());
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), u"Probe"_s);

        // The viewport with the surface first, the notification last, and between them the
        // scroll bars the window shows once it is too small for its controls.
        const auto children = [window] {
            QObjectList objects;
            for (int i = 0; i < window->childCount(); ++i) {
                QAccessibleInterface *child = window->child(i);
                // Takes a child only when its parent and its index lead back to it, so a tree that
                // contradicts itself shows up below as a missing object.
                if (child->parent() == window && window->indexOfChild(child) == i)
                    objects.append(child->object());
            }
            return objects;
        };
        QCOMPARE(children(), QObjectList({ form->viewport(), form->Notification() }));
        // Smaller than the controls need both ways: the bar reaches to x = 128 and the button to y
        // = 85, so both scroll bars appear.
        form->resize(60, 40);
        // Retried, as the scroll bars may appear only after further events. Qt wraps each in a
        // container widget, and that container is the window's child.
        QTRY_COMPARE(children(),
            QObjectList({ form->viewport(), form->horizontalScrollBar()->parentWidget(),
                form->verticalScrollBar()->parentWidget(), form->Notification() }));
    }

    void labelsComeBeforeTheControls()
    {
        QAccessibleInterface *surface = QAccessible::queryAccessibleInterface(form->Surface());
        // The order expected is also the one from top to bottom in the window.
        const QObjectList order { form->Text, form->Bar, form->Go };
        QCOMPARE(surface->childCount(), order.size());
        for (int i = 0; i < order.size(); ++i) {
            QAccessibleInterface *child = surface->child(i);
            QCOMPARE(child->object(), order[i]);
            QCOMPARE(child->parent(), surface);
            QCOMPARE(surface->indexOfChild(child), i);
        }
    }

    void drawingIsReadAsText()
    {
        // Static so that the listener's lambda can reach it without a capture, and cleared because
        // it outlives a single run of the test.
        static QList<Heard> heard;
        heard.clear();
        const TTestListener listening([](QAccessibleEvent *event) {
            if (event->type() == QAccessible::TextUpdated) {
                auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
                // Joined as removed|inserted, so the first text reads as |Eine Kurve, with nothing
                // before the bar.
                heard.append(
                    { event->type(), update->textRemoved() + u'|' + update->textInserted() });
            }
        });
        QAccessibleTextInterface *text
            = QAccessible::queryAccessibleInterface(form->Surface())->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 0);

        form->Surface()->SetDrawingText(u"Eine Kurve"_s, QRect(20, 50, 100, 40));
        // The same text and area again; the list at the end shows that this sends no event.
        form->Surface()->SetDrawingText(u"Eine Kurve"_s, QRect(20, 50, 100, 40));
        QCOMPARE(text->text(0, text->characterCount()), u"Eine Kurve"_s);
        int start = -1;
        int end = -1;
        // The text is a single line, so a position in its middle gives back the whole of it.
        QCOMPARE(text->textAtOffset(3, QAccessible::LineBoundary, &start, &end), u"Eine Kurve"_s);
        // Every character lies over the drawing, nothing else does.
        const QRect area(form->Surface()->mapToGlobal(QPoint(20, 50)), QSize(100, 40));
        QCOMPARE(text->characterRect(0), area);
        // The last of the ten characters, with the same rectangle as the first.
        QCOMPARE(text->characterRect(9), area);
        QCOMPARE(text->offsetAtPoint(area.center()), 0);
        // One pixel outside the corner already belongs to no character.
        QCOMPARE(text->offsetAtPoint(area.topLeft() - QPoint(1, 1)), -1);
        QCOMPARE(text->selectionCount(), 0);

        form->Surface()->SetDrawingText(u"Zwei Kurven"_s, QRect(20, 50, 100, 40));
        // Told once per change, never for the same text.
        QCOMPARE(heard,
            QList<Heard>({ { QAccessible::TextUpdated, u"|Eine Kurve"_s },
                { QAccessible::TextUpdated, u"Eine Kurve|Zwei Kurven"_s } }));
    }

    void announcementsShowTheNotification()
    {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form);
        QAccessibleInterface *notice = QAccessible::queryAccessibleInterface(form->Notification());
        QVERIFY(notice && notice->isValid());
        QCOMPARE(notice->role(), QAccessible::Notification);
        QCOMPARE(notice->parent(), window);
        // Hidden until the first announcement, so that a screen reader does not come across an
        // empty notice.
        QVERIFY(notice->state().invisible);

        static QList<Heard> heard;
        heard.clear();
        const TTestListener listening([](QAccessibleEvent *event) {
            // The form and its controls send events as well; only those of the notification are
            // kept.
            if (event->object() && qobject_cast<TNotification *>(event->object()))
                heard.append(
                    { event->type(), event->accessibleInterface()->text(QAccessible::Name) });
        });
        form->Announce(u"Eins"_s);
        // The repeated text must be heard again. Its name has not changed, so hiding and showing
        // the notification is all that tells a screen reader.
        form->Announce(u"Eins"_s);
        form->Announce(u"Zwei"_s);

        // Each announcement shows it anew; a screen reader reads the name only once told that
        // it changed.
        QCOMPARE(heard,
            QList<Heard>({ { QAccessible::NameChanged, u"Eins"_s },
                { QAccessible::ObjectShow, u"Eins"_s }, { QAccessible::ObjectHide, u"Eins"_s },
                { QAccessible::ObjectShow, u"Eins"_s }, { QAccessible::ObjectHide, u"Eins"_s },
                { QAccessible::NameChanged, u"Zwei"_s }, { QAccessible::ObjectShow, u"Zwei"_s } }));
        QCOMPARE(notice->text(QAccessible::Name), u"Zwei"_s);
        QVERIFY(!notice->state().invisible);
        // Nowhere on the screen, so nothing reads it in place of a control.
        QVERIFY(notice->rect().isEmpty());
        form->hide();
        // The notification does not stay visible to a screen reader once its window is hidden.
        QVERIFY(notice->state().invisible);
    }

    void layoutFollowsTheResolution()
    {
        // As a browser zoomed to 200 % tells it, and back.
        QScreen *screen = form->screen();
        // The change is queued like one from the platform; flushing delivers it, so the form has
        // been laid out anew by the time this returns.
        const auto tell = [screen](qreal dpi) {
            QWindowSystemInterface::handleScreenLogicalDotsPerInchChange(screen, dpi, dpi);
            QWindowSystemInterface::flushWindowSystemEvents();
        };
        tell(192);
        QCOMPARE(form->PixelsPerInch(), 192);
        // The described 11 pixels times 192 / 96.
        QCOMPARE(form->font().pixelSize(), 22);
        const int numerator = form->ScaleNumerator();
        // The numerator is the measured height of a 0 in the enlarged font, which depends on the
        // font installed, so 23 to 29 are accepted around the ideal 26.
        QVERIFY(numerator > 2 * 13 - 4 && numerator < 2 * 13 + 4);
        // Rounds to the nearest whole number as the form does: with a numerator of 26, edge 8
        // gives (208 + 6) / 13 = 16 in whole numbers.
        const auto scaled = [&](int edge) { return (edge * numerator + 6) / 13; };
        // Edges are scaled, not sizes: the right one is 8 + 120 = 128 and the lower one 30 + 16 =
        // 46. A QRect made of two points includes the second, hence the one taken off.
        QCOMPARE(form->Bar->geometry(),
            QRect(QPoint(scaled(8), scaled(30)), QPoint(scaled(128), scaled(46)) - QPoint(1, 1)));
        QCOMPARE(form->Go->geometry().topLeft(), QPoint(scaled(8), scaled(60)));
        QVERIFY(form->Surface()->minimumWidth() >= scaled(128));
        tell(96);
        QCOMPARE(form->font().pixelSize(), 11);
        // Exactly the first layout again, without leftovers from rounding, because TForm::ScaleTo
        // starts from the described bounds each time and not from the current ones.
        QCOMPARE(form->Bar->geometry(), QRect(8, 30, 120, 16));
        QCOMPARE(form->Text->Bounds(), QRect(8, 8, 50, 13));
        QCOMPARE(form->Go->geometry(), QRect(8, 60, 75, 25));
    }

    void mirrorShowsWhatScreenReadersRead()
    {
        // Describes anew on each call, so later checks see the state of that moment.
        const auto windows = [] { return AccessibleMirror::Describe()[u"windows"_s].toArray(); };
        const auto idOf = [](QObject *object) {
            return qint64(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(object)));
        };
        QCOMPARE(windows().size(), 1);
        const QJsonObject window = windows()[0].toObject();
        QCOMPARE(window[u"role"_s], u"window"_s);
        QCOMPARE(window[u"name"_s], u"Probe"_s);
        QCOMPARE(window[u"modal"_s], false);
        // By line: the label, the scroll bar, the button, each where it is drawn.
        const QJsonArray nodes = window[u"nodes"_s].toArray();
        // Only what a reader can use is listed: the viewport, the surface and the hidden
        // notification give no nodes.
        QCOMPARE(nodes.size(), 3);
        const QJsonObject text = nodes[0].toObject(), bar = nodes[1].toObject(),
                          go = nodes[2].toObject();
        QCOMPARE(text[u"role"_s], u"text"_s);
        QCOMPARE(text[u"name"_s], u"Hallo"_s);
        // The mirror gives screen coordinates, so the described places are moved by the surface's
        // origin; each rect is x, y, width, height.
        const QPoint origin = form->Surface()->mapToGlobal(QPoint(0, 0));
        QCOMPARE(text[u"rect"_s], QJsonArray({ origin.x() + 8, origin.y() + 8, 50, 13 }));
        QCOMPARE(bar[u"role"_s], u"slider"_s);
        QCOMPARE(bar[u"id"_s], idOf(form->Bar));
        QCOMPARE(bar[u"min"_s], 5);
        QCOMPARE(bar[u"max"_s], 9);
        QCOMPARE(bar[u"value"_s], 7);
        QCOMPARE(bar[u"step"_s], 1);
        QCOMPARE(bar[u"valueText"_s], u"7 Stufen"_s);
        QCOMPARE(bar[u"rect"_s], QJsonArray({ origin.x() + 8, origin.y() + 30, 120, 16 }));
        QCOMPARE(go[u"role"_s], u"button"_s);
        QCOMPARE(go[u"name"_s], u"Los"_s);
        QCOMPARE(AccessibleMirror::Describe()[u"focus"_s], idOf(form->Bar));

        // What a screen reader does comes back as the keyboard and mouse would do it.
        AccessibleMirror::Act(QAccessible::Id(idOf(form->Go)), AccessibleMirror::Action::Focus);
        QCOMPARE(QApplication::focusWidget(), form->Go);
        AccessibleMirror::Act(
            QAccessible::Id(idOf(form->Bar)), AccessibleMirror::Action::SetValue, 8.0);
        // Setting the value goes through the bar's change event once, so the form's handler hears
        // of it as it does of a key.
        QCOMPARE(form->changes, QList<int>({ 8 }));
        AccessibleMirror::Act(QAccessible::Id(idOf(form->Go)), AccessibleMirror::Action::Press);
        // Retried, since the press may take effect only after Act has returned.
        QTRY_COMPARE(form->clicks, 1);
        // An interface that is gone is no fault.
        AccessibleMirror::Act(0, AccessibleMirror::Action::Press);
    }

    void mirrorShowsTheErrorBox()
    {
        form->failure = "Kaputt";
        QJsonArray shown;
        qint64 focus = 0;
        QTimer::singleShot(0, this, [&] {
            QWidget *box = QApplication::activeModalWidget();
            // The focus read below is the box's only once its window is active, so the description
            // waits for that.
            QTRY_VERIFY(box->isActiveWindow());
            const QJsonObject mirror = AccessibleMirror::Describe();
            shown = mirror[u"windows"_s].toArray();
            focus = mirror[u"focus"_s].toInteger();
            // Lets the click below return; the mirror was copied before, while the box was still
            // open.
            box->close();
        });
        QTest::mouseClick(form->Go, Qt::LeftButton);

        // The form stays listed behind the box, which comes second as the later window.
        QCOMPARE(shown.size(), 2);
        const QJsonObject box = shown[1].toObject();
        QCOMPARE(box[u"role"_s], u"alertdialog"_s);
        QCOMPARE(box[u"modal"_s], true);
        QCOMPARE(box[u"name"_s], u"form_test"_s);
        QCOMPARE(box[u"description"_s], u"Kaputt."_s);
        // Its message and its button, which has the focus.
        QStringList read;
        for (const QJsonValue &node : box[u"nodes"_s].toArray())
            read.append(node[u"role"_s].toString() + u' ' + node[u"name"_s].toString());
        QCOMPARE(read, QStringList({ u"text Kaputt."_s, u"button OK"_s }));
        // The focus is given as a node's id, here that of the second node, the button.
        QCOMPARE(focus, box[u"nodes"_s][1][u"id"_s].toInteger());
        // With the box closed, only the form's window is left in the mirror.
        QCOMPARE(AccessibleMirror::Describe()[u"windows"_s].toArray().size(), 1);
    }
};

// Creates no application object of its own, because the test's application member starts and ends
// one around each test.
QTEST_APPLESS_MAIN(FormTest)
#include "form_test.moc"
