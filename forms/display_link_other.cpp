// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Platforms with a single display system that Qt picks by itself, and whose connection does not
// break while the program runs.
#include "display_link.h"

namespace DisplayLink {

void ChoosePlatform() { }

bool Lost()
{
    return false;
}

} // namespace DisplayLink
