// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A modal box on the page, over a window that the page resizes and the user presses as on no
// desktop: the box keeps the keyboard and its place over the window.
#pragma once

namespace ModalBox {

// From now on, for every box.
void Keep();

} // namespace ModalBox
