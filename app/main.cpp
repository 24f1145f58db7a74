// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"
#include "main_window.h"

#include <cstdlib>

int main(int argc, char *argv[])
{
    // The desktop entry and the software centre know the program by its ID; the name stays the
    // executable's, which the window class and the error boxes' caption come from.
    QGuiApplication::setDesktopFileName(QStringLiteral(TAVENDOR_APP_ID));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVENDOR_VERSION));
    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    return EXIT_SUCCESS;
}
