// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Drives Firefox over WebDriver BiDi with puppeteer-core, for web_browser.py, which speaks to
// it in lines of JSON on stdin and stdout: one request, one answer ({value} or {error}).
// Debian has no Firefox driver for Python; puppeteer-core uses the browser's own protocol.
//
// Usage: node firefox_driver.cjs FIREFOX PROFILE_DIR WIDTH HEIGHT RATIO [PREF=JSON...]
// (puppeteer-core from NODE_PATH)
"use strict";
const puppeteer = require("puppeteer-core");
const readline = require("readline");

const [executablePath, userDataDir, width, height, ratio, ...prefs] = process.argv.slice(2);

async function main() {
    const browser = await puppeteer.launch({
        browser: "firefox",
        executablePath,
        userDataDir,
        headless: false, // headless Firefox has no WebGL
        extraPrefsFirefox: Object.fromEntries(prefs.map((pref) => {
            const [name, value] = pref.split("=");
            return [name, JSON.parse(value)];
        })),
    });
    const page = (await browser.pages())[0];
    const viewport = { width: Number(width), height: Number(height), deviceScaleFactor: Number(ratio) };
    await page.setViewport(viewport);

    const requests = {
        goto: ({ url }) => page.goto(url, { waitUntil: "load" }).then(() => null),
        reload: () => page.reload({ waitUntil: "load" }).then(() => null),
        title: () => page.title(),
        // A function body with its arguments, as WebDriver's "execute script" takes it.
        script: ({ source, args }) =>
            page.evaluate((body, values) => new Function(body).apply(null, values), source, args),
        keys: async ({ names }) => {
            for (const name of names)
                await page.keyboard.press(name);
            return null;
        },
        click: ({ x, y }) => page.mouse.click(x, y).then(() => null),
        tap: ({ x, y }) => page.touchscreen.tap(x, y).then(() => null),
        shot: ({ path }) => page.screenshot({ path }).then(() => null),
        viewport: ({ width, height, ratio }) => {
            Object.assign(viewport, { width, height, deviceScaleFactor: ratio });
            return page.setViewport(viewport).then(() => null);
        },
    };

    const answer = (reply) => process.stdout.write(JSON.stringify(reply) + "\n");
    answer({ value: "ready" });
    for await (const line of readline.createInterface({ input: process.stdin })) {
        const request = JSON.parse(line);
        try {
            answer({ value: (await requests[request.do](request)) ?? null });
        } catch (error) {
            answer({ error: String(error && error.message || error) });
        }
    }
    await browser.close();
}

main().catch((error) => {
    process.stderr.write(`${error.stack || error}\n`);
    process.exit(1);
});
