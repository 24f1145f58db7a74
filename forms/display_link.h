// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's link to the display system: which one Qt should try first, and whether the
// connection to it has broken. One implementation per platform, picked by the build.
#pragma once

namespace DisplayLink {

// Before Qt connects: names the display systems to try, in order, unless the user has chosen
// one (QT_QPA_PLATFORM, or -platform on the command line, which Qt reads after it).
void ChoosePlatform();

// Once Qt has connected: whether the connection to the display server or compositor has
// broken, so that what Qt says next is only its way of giving up.
bool Lost();

} // namespace DisplayLink
