// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's timer that wakes the program (wake_up.cpp).
mergeInto(LibraryManager.library, {
    TavendorWakeAt: function (delay) {
        if (!Module.tavendorWake) {
            const wake = { channel: new MessageChannel() };
            wake.wait = function() {
                clearTimeout(wake.timer);
                const left = wake.when - performance.now();
                if (left >= 4)
                    wake.timer = setTimeout(wake.check, Math.ceil(left));
                else
                    wake.channel.port2.postMessage(null);
            };
            wake.check = function() {
                if (performance.now() >= wake.when)
                    _TavendorWoken();
                else
                    wake.wait();
            };
            wake.channel.port1.onmessage = wake.check;
            Module.tavendorWake = wake;
        }
        Module.tavendorWake.when = performance.now() + delay;
        Module.tavendorWake.wait();
    },
});
