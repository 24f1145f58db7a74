// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_line.h"

#include <QString>

#include <cstdio>
#include <iostream>

// Last, so that its macros (min and max among them) touch none of the headers above.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

CommandLine::CommandLine(int argc, char *argv[])
{
    // main's argv has the arguments in the ANSI code page, which lacks most of Unicode ("π"
    // among them); the command line itself is UTF-16. The tool builds no QCoreApplication,
    // whose arguments() would read it the same way.
    int count = 0;
    if (LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments.push_back(QString::fromWCharArray(wide[i]).toStdString());
        LocalFree(wide);
    } else {
        for (int i = 1; i < argc; ++i)
            arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdString());
    }

    // In text mode the C run time would end each line in CR LF; in binary mode the tables are
    // the very bytes written on Linux.
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);

    // The tool writes UTF-8, which a console shows right only in that code page. Without a
    // console (output to a file or a pipe) there is none to set.
    previousOutputCodePage = GetConsoleOutputCP();
    if (previousOutputCodePage != 0)
        SetConsoleOutputCP(CP_UTF8);

    // Pictures are drawn on Qt's offscreen platform, which looks for fonts in the folder of the
    // Qt it was built with, on the build machine; Windows keeps them in its own folder.
    if (!qEnvironmentVariableIsSet("QT_QPA_FONTDIR")) {
        wchar_t windows[MAX_PATH];
        const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
        if (length > 0 && length < MAX_PATH)
            qputenv("QT_QPA_FONTDIR",
                (QString::fromWCharArray(windows, length) + QStringLiteral("\\Fonts"))
                    .toLocal8Bit());
    }
}

CommandLine::~CommandLine()
{
    // Everything written is shown in UTF-8 before the console goes back to its code page.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    if (previousOutputCodePage != 0)
        SetConsoleOutputCP(previousOutputCodePage);
}
