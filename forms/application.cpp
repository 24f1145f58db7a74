// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "accessible.h"
#include "accessible_mirror.h"
#include "device_pixels.h"
#include "form.h"
#include "platform.h"

#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QMetaMethod>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace Qt::StringLiterals;

TApplication *Application = nullptr;

namespace {

// What Qt says while it connects to the display, held back until it is clear whether there
// is one: without, Qt aborts with a core dump, and a single line says more.
struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage> heldMessages;
QByteArray programName;

QtMessageHandler previousHandler = nullptr; // Qt's default one unless another was installed

// Ends the program at once with one line on stderr and status 1: without a display there is
// nothing left to close, and Qt's own exit() from inside its event handling would run the
// static destructors while the application and its windows still live.
[[noreturn]] void ExitWith(const char *line)
{
    // Qt's Wayland plugin reads from threads of its own, which can give up at the same moment
    // as the main one: the first says it, the others wait for the end.
    static std::atomic_flag exiting;
    while (exiting.test_and_set())
        std::this_thread::sleep_for(std::chrono::hours(1));
    std::fprintf(stderr, "%s: %s\n", programName.constData(), line);
    std::fflush(stderr);
#if defined(__SANITIZE_ADDRESS__)
    // A quick exit skips LeakSanitizer's check at exit; have it here instead.
    __lsan_do_leak_check();
#endif
    std::_Exit(EXIT_FAILURE);
}

void HoldMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        heldMessages.append({ type, context.category, text });
        return;
    }
    ExitWith("Keine Anzeige gefunden; das Programm braucht eine grafische Sitzung.");
}

// Qt's X11 and Wayland plugins report a display that went away with a warning in English and
// then exit. The warning is the last chance to say it in one line.
void WatchMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg && Platform::DisplayLost())
        ExitWith("Die Verbindung zur Anzeige ist abgebrochen; das Programm wird beendet.");
    previousHandler(type, context, text);
}

} // namespace

TApplication::TApplication(int &argc, char **argv)
    : argc(argc)
    , argv(argv)
    , waiting(TWaiting::Make(Platform::NestedEventLoops()))
{
    Application = this;
}

TApplication::~TApplication()
{
    if (previousHandler)
        qInstallMessageHandler(std::exchange(previousHandler, nullptr));
    // Handlers put aside end here, while their forms are still there.
    waiting.reset();
    forms.clear();
    QAccessible::removeFactory(AccessibleInterface);
    qt.reset();
    Application = nullptr;
}

void TApplication::Initialize()
{
    programName
        = QFileInfo(QString::fromLocal8Bit(argc > 0 ? argv[0] : "")).fileName().toLocal8Bit();
    DevicePixels::Prepare();
    Platform::ChoosePlatform();
    previousHandler = qInstallMessageHandler(HoldMessage);
    qt.emplace(argc, argv);
    qInstallMessageHandler(WatchMessage);
    for (const HeldMessage &message : std::exchange(heldMessages, {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }

    // The main window stays until every handler has returned, so the program quits on its own.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(u":/MAINICON"_s));
    // Fonts the build put into the program, where the platform lacks them.
    for (const QFileInfo &font : QDir(u":/fonts"_s).entryInfoList(QDir::Files))
        QFontDatabase::addApplicationFont(font.filePath());
    QAccessible::installFactory(AccessibleInterface);
    Platform::AdaptQt({ AccessibleMirror::Describe, [](unsigned id, int action, double value) {
                           AccessibleMirror::Act(id, AccessibleMirror::Action(action), value);
                       } });
}

void TApplication::Run()
{
    if (TForm *form = MainForm()) {
        if (const auto state = Platform::StartState(); state != Qt::WindowNoState)
            form->setWindowState(state);
        form->show();
    }
    if (!terminated)
        QApplication::exec();
}

void TApplication::Terminate()
{
    terminated = true;
    if (!Busy())
        QApplication::quit();
}

void TApplication::Dispatch(TForm *form, const QMetaMethod &handler)
{
    HandlerBegins();
    try {
        handler.invoke(form, Qt::DirectConnection);
    } catch (...) {
        ShowCurrentException();
    }
    HandlerEnds();
}

void TApplication::HandlerEnds()
{
    if (--runningHandlers == 0 && terminated)
        QApplication::quit();
}

void TApplication::ShowCurrentException()
{
    try {
        throw;
    } catch (const std::exception &error) {
        ShowException(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowException(u"Unbekannter Fehler"_s);
    }
}

void TApplication::ShowException(const QString &message)
{
    QString text = message;
    if (!text.isEmpty() && text.back() > u'.')
        text += u'.';
    auto *box = new QMessageBox(QMessageBox::Critical, Title(), text, QMessageBox::Ok, MainForm());
    box->setAttribute(Qt::WA_DeleteOnClose);
    waiting->ShowModal(box);
}

QString TApplication::Title() const
{
    const QString name = QFileInfo(Platform::ProgramFile()).fileName().section(u'.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    forms.push_back(std::move(form));
}
