// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt Widgets registers its resources by name when the application starts; the page leaves
// out those it never shows (see CMakeLists.txt), so their registrations have nothing to do.
int qInitResources_qstyle()
{
    return 1;
}

int qInitResources_qmessagebox()
{
    return 1;
}
