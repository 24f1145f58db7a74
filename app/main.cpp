// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"
#include "main_window.h"

#include <cstdlib>

int main(int argc, char *argv[])
{
    // The throw arithmetic keeps its own precision and rounding, so the floating-point
    // environment stays as the run time set it.
    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    return EXIT_SUCCESS;
}
