// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's own layer over Qt's canvas (screen_layer.cpp): a canvas element as large as Qt's,
// laid where Qt's canvas is, as the page's mirror is (tavendor.html), transparent but where it
// holds pixels, drawn desynchronized: the browser shows its pixels without a frame of the
// page's own. Rectangles come as ints at rects, four each: left, top, width, height, in the
// screen's pixels.
mergeInto(LibraryManager.library, {
    // Readies the layer, with as many pixels as Qt's canvas, which it follows each time it
    // starts from empty.
    TavendorLayerOpen: function (screenId) {
        let layer = Module.tavendorLayer;
        if (!layer) {
            const screen = document.getElementById(UTF8ToString(screenId));
            const element = document.createElement("canvas");
            element.setAttribute("aria-hidden", "true");
            element.style.cssText = "display: block; position: absolute; left: 0; top: 0;" +
                " width: 100%; height: 100%; pointer-events: none;";
            screen.after(element);
            layer = Module.tavendorLayer = {
                screen: screen,
                element: element,
                context: element.getContext("2d", { desynchronized: true }),
                colour: -1,
                images: new Map(),
            };
        }
        if (layer.element.width !== layer.screen.width)
            layer.element.width = layer.screen.width;
        if (layer.element.height !== layer.screen.height)
            layer.element.height = layer.screen.height;
        // Sizing the canvas resets its context.
        layer.colour = -1;
    },

    // Whether the layer still has the pixels of Qt's canvas, which Qt sizes anew for a new
    // ratio or page size before or after it tells the window.
    TavendorLayerFits: function () {
        const layer = Module.tavendorLayer;
        return layer.element.width === layer.screen.width &&
            layer.element.height === layer.screen.height;
    },

    // Fills count rectangles with one colour (0xRRGGBB): what a line draws, which the browser
    // records for its next frame rather than copying pixels on the spot.
    TavendorLayerFill: function (colour, rects, count) {
        const layer = Module.tavendorLayer;
        const context = layer.context;
        if (layer.colour !== colour) {
            context.fillStyle = "#" + colour.toString(16).padStart(6, "0");
            layer.colour = colour;
        }
        for (let at = rects >> 2, end = at + 4 * count; at < end; at += 4)
            context.fillRect(HEAP32[at], HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3]);
    },

    // Copies the image's rectangle (x, y, width, height), in its 32-bit pixels of 0xffRRGGBB at
    // bits, bytesPerLine apart, onto the layer at (left, top).
    TavendorLayerPut: function (bits, bytesPerLine, x, y, width, height, left, top) {
        const layer = Module.tavendorLayer;
        // An image of each size kept: a step's few pixels come in a few sizes only.
        const key = width * 65536 + height;
        let image = layer.images.get(key);
        if (!image) {
            image = new ImageData(width, height);
            layer.images.set(key, image);
        }
        const data = image.data;
        let to = 0;
        for (let row = 0; row < height; ++row) {
            let from = bits + (y + row) * bytesPerLine + x * 4;
            for (let column = 0; column < width; ++column, from += 4, to += 4) {
                data[to] = HEAPU8[from + 2];
                data[to + 1] = HEAPU8[from + 1];
                data[to + 2] = HEAPU8[from];
                data[to + 3] = 255;
            }
        }
        layer.context.putImageData(image, left, top);
    },

    // Clears count rectangles.
    TavendorLayerClear: function (rects, count) {
        const context = Module.tavendorLayer.context;
        for (let at = rects >> 2, end = at + 4 * count; at < end; at += 4)
            context.clearRect(HEAP32[at], HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3]);
    },
});
