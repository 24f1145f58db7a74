// SPDX-FileCopyrightText: 2026 The Tavendor developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The service worker under node, against caches and clients of its own whose every step waits
// a turn, as the browser's do, so that requests that come together interleave: many requests
// at once after pages have closed, while an older worker still drops what it no longer needs,
// end without an error, drop what no open page uses and keep what one does.
//
// Usage: node service_worker_test.cjs SERVICE_WORKER
"use strict";
const fs = require("fs");
const vm = require("vm");

const turn = () => new Promise((resolve) => setImmediate(resolve));
const key = (request) => new URL(String(request.url ?? request), "https://school.example/tavendor/").href;

function makeCaches() {
    const stores = new Map();
    const open = async (name) => {
        await turn();
        if (!stores.has(name))
            stores.set(name, new Map());
        const store = stores.get(name);
        return {
            keys: async () => (await turn(), [...store.keys()].map((url) => ({ url }))),
            match: async (request) => {
                await turn();
                const found = store.get(key(request));
                return found && found.clone();
            },
            put: async (request, response) => (await turn(), void store.set(key(request), response)),
            delete: async (request) => (await turn(), store.delete(key(request))),
        };
    };
    return {
        stores,
        open,
        keys: async () => (await turn(), [...stores.keys()]),
        delete: async (name) => (await turn(), stores.delete(name)),
        match: async (request, { cacheName }) => (await open(cacheName)).match(request),
    };
}

async function main() {
    const source = fs.readFileSync(process.argv[2], "utf8");
    const build = /const cacheName = "([^"]+)";/.exec(source)[1];
    const caches = makeCaches();
    const openPages = new Set(["open"]);
    const listeners = {};
    const context = {
        self: {
            registration: { scope: "https://school.example/tavendor/" },
            clients: { matchAll: async () => (await turn(), [...openPages].map((id) => ({ id }))) },
            addEventListener: (type, listener) => { listeners[type] = listener; },
            skipWaiting: async () => {},
        },
        caches, Response, URL, Date, Promise, Map, Set, Array, Uint8Array, JSON, Object, Error,
        String, encodeURIComponent,
        fetch: async () => new Response("from the network"),
        crypto: globalThis.crypto,
    };
    vm.runInNewContext(source, context);

    // Pages long closed, one open, and one just opened that no client lists yet; builds that
    // only the closed ones used, one the open one uses.
    const book = await caches.open("tavendor-pages");
    const long = Date.now() - 3600 * 1000;
    const started = [["closed-1", "tavendor-old", long], ["closed-2", "tavendor-old", long],
                     ["closed-3", "tavendor-older", long], ["open", "tavendor-kept", long],
                     ["opening", build, Date.now()]];
    for (const [page, pageBuild, opened] of started) {
        await book.put(`?page=${page}`, new Response(JSON.stringify({ build: pageBuild, opened })));
        await (await caches.open(pageBuild)).put("tavendor.wasm", new Response("wasm"));
    }

    const pending = [];
    const fire = (type, fields) => {
        const event = {
            ...fields,
            waitUntil: (promise) => pending.push(promise),
            respondWith: (promise) => pending.push(promise),
        };
        listeners[type](event);
    };
    // An older worker's clean-up, running beside this one's, deletes the same entries.
    const older = (async () => {
        for (const page of ["closed-1", "closed-2", "closed-3"]) {
            await turn();
            await book.delete(`?page=${page}`);
        }
    })();
    fire("activate", {});
    for (let i = 0; i < 20; ++i) {
        fire("fetch", {
            request: { url: "https://school.example/tavendor/tavendor.wasm", method: "GET",
                       mode: "cors" },
            clientId: i % 2 ? "open" : "opening",
        });
    }
    const results = await Promise.allSettled([older, ...pending]);
    const failed = results.filter((result) => result.status === "rejected");
    if (failed.length)
        throw new Error(`${failed.length} of the worker's promises failed: ${failed[0].reason}`);
    const left = [...caches.stores.keys()].sort();
    const expected = ["tavendor-kept", "tavendor-pages", build].sort();
    if (JSON.stringify(left) !== JSON.stringify(expected))
        throw new Error(`the worker kept ${left}, not ${expected}`);
    const entries = [...caches.stores.get("tavendor-pages").keys()].map(
        (url) => new URL(url).searchParams.get("page")).sort();
    if (JSON.stringify(entries) !== JSON.stringify(["open", "opening"]))
        throw new Error(`the worker kept the pages ${entries}`);
    console.log("Service worker test passed");
}

main().catch((error) => {
    console.error(`FAIL: ${error.message}`);
    process.exit(1);
});
