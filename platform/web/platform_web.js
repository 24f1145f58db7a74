// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What platform_web.cpp has the page do.
mergeInto(LibraryManager.library, {
    // Android's text field of Qt's, which the window does not use.
    TavendorHideInputFields: function () {
        for (const field of document.querySelectorAll("body > input")) {
            field.hidden = true;
            field.tabIndex = -1;
            field.setAttribute("aria-hidden", "true");
        }
    },

    // Qt's web platform takes a pen for nothing, though it presses as a mouse does: its events
    // reach Qt as the mouse's, before Qt's own handlers see them.
    TavendorPenAsMouse: function (screenId) {
        const screen = document.getElementById(UTF8ToString(screenId));
        if (!screen)
            return;
        for (const type of ["pointerdown", "pointermove", "pointerup"]) {
            screen.addEventListener(type, (event) => {
                if (event.pointerType !== "pen")
                    return;
                event.stopImmediatePropagation();
                const fields = { bubbles: true, cancelable: true, pointerType: "mouse" };
                for (const field of ["pointerId", "clientX", "clientY", "screenX", "screenY",
                                     "button", "buttons", "ctrlKey", "shiftKey", "altKey",
                                     "metaKey"])
                    fields[field] = event[field];
                if (!screen.dispatchEvent(new PointerEvent(type, fields)))
                    event.preventDefault();
            }, { capture: true });
        }
    },

    // Set as text, never as markup.
    TavendorAnnounce: function (regionId, text) {
        const region = document.getElementById(UTF8ToString(regionId));
        if (region)
            region.textContent = UTF8ToString(text);
    },
});
