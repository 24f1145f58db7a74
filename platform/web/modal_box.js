// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The presses on the page's canvas, for the box that is to keep the keyboard (modal_box.cpp).
mergeInto(LibraryManager.library, {
    TavendorWatchPresses: function (screenId) {
        const screen = document.getElementById(UTF8ToString(screenId));
        if (screen)
            screen.addEventListener("pointerdown", () => _TavendorPressed());
    },
});
