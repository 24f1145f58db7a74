// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A change of the ratio Qt paints at (pixel_ratio.cpp): the browser's device-pixel ratio, lowered
// by the page's scale where the browser shows it smaller than it is laid out (a phone's view of
// the whole window). Chromium and WebKit tell a new one by a resize of the page, a pinch by one of
// the visual viewport, after Qt's handlers for them, and Firefox by a media query alone: that one
// is passed on as a resize, for Qt to size the canvas.
mergeInto(LibraryManager.library, {
    TavendorFollowRatio: function (screenId) {
        const screen = document.getElementById(UTF8ToString(screenId));
        const view = window.visualViewport;
        // As Qt's web platform reckons it.
        const painted = () => Math.min(devicePixelRatio * (view ? view.scale : 1), devicePixelRatio);
        let ratio = painted();
        const resized = () => {
            if (painted() !== ratio) {
                ratio = painted();
                _TavendorRatioChanged();
                return;
            }
            // Chromium can tell a new ratio a frame or two after the resize it came with, and
            // with no event of its own: looked at again then, and passed on as a resize.
            let frames = 3;
            const again = () => {
                if (painted() !== ratio)
                    dispatchEvent(new Event("resize"));
                else if (--frames > 0)
                    requestAnimationFrame(again);
            };
            requestAnimationFrame(again);
        };
        addEventListener("resize", resized);
        if (view)
            view.addEventListener("resize", resized);
        const watchRatio = () => {
            matchMedia("(resolution: " + devicePixelRatio + "dppx)").addEventListener("change", () => {
                dispatchEvent(new Event("resize"));
                watchRatio();
            }, { once: true });
        };
        watchRatio();
        // And at the latest at the next input, before Qt handles it.
        const check = () => {
            if (painted() !== ratio)
                dispatchEvent(new Event("resize"));
        };
        addEventListener("pointerdown", check, true);
        addEventListener("keydown", check, true);
        // Where the browser tells the canvas's size in screen pixels, a size that Qt's canvas has
        // not followed is passed on as a resize too, whatever event there was or was not.
        if (screen && typeof ResizeObserver === "function") {
            try {
                new ResizeObserver((entries) => {
                    const size = entries[0].devicePixelContentBoxSize;
                    if (size && size[0].inlineSize > 0
                        && Math.abs(size[0].inlineSize * painted() / devicePixelRatio - screen.width) >= 1)
                        dispatchEvent(new Event("resize"));
                }).observe(screen, { box: "device-pixel-content-box" });
            } catch (error) {
                // An engine without it: the ones above.
            }
        }
    },
});
