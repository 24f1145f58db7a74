#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The served page as a web app, in headless Chromium: its manifest without errors and nothing
missing to install it; a first visit that fetches each of the page's files once; after one visit, with the browser's cache cleared, the network off and
the server gone, a second visit runs a throw; and after a rebuild with a changed page, the next
start takes the new build whole, while a page that runs keeps its own.

Usage: web_app_test.py PAGE
"""
import json
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # no cache files in the source tree
from web_browser import fail, open_page, wait_for

page = Path(sys.argv[1]).resolve()
worker = page.parent / "service_worker.js"
files = json.loads(re.search(r"^const files = (\{.*?^\});", worker.read_text(encoding="utf-8"),
                             re.M | re.S).group(1))
write_worker = Path(__file__).resolve().parents[2] / "desktop" / "web" / "service_worker.py"

# What the worker holds: its state, and its caches with the names of their files.
WORKER_STATE = """
    const done = arguments[arguments.length - 1];
    (async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        const kept = {};
        for (const name of await caches.keys())
            kept[name] = (await (await caches.open(name)).keys()).map(
                (request) => new URL(request.url).pathname.split("/").pop());
        return {active: registration?.active?.state ?? null, kept: kept};
    })().then(done, (error) => done({error: String(error)}));
"""


def worker_state(session):
    return session.browser.execute_async_script(WORKER_STATE)


def build_of(worker_file):
    """The name of the cache a worker keeps its build in."""
    return re.search(r'^const cacheName = "([^"]+)";', worker_file.read_text(encoding="utf-8"),
                     re.M).group(1)


def kept(session, builds):
    """Whether the worker is active and keeps these builds whole, and no other."""
    state = worker_state(session)
    caches = {name: sorted(names) for name, names in state.get("kept", {}).items()
              if name.startswith("tavendor-") and name != "tavendor-pages"}
    return state.get("active") == "activated" and \
        caches == {build: sorted(files) for build in builds}


def fetch(session, name):
    """A file of the page, as the page gets it."""
    return session.browser.execute_async_script("""
        const done = arguments[arguments.length - 1];
        fetch(arguments[0]).then((response) => response.text()).then(done);""", name)


def serve_copy():
    """The page's files in a folder of their own, as a school's web server holds them."""
    folder = Path(tempfile.mkdtemp())
    for name in [*files, worker.name]:
        shutil.copyfile(page.parent / name, folder / name)
    return folder


def throw(session):
    session.set_by_keys(45, 50)
    session.keys("Enter")
    return wait_for(60, lambda: session.heard("Wurf unter 45 Grad mit 50 m/s: "))


served = serve_copy()
try:
    with open_page(served / page.name) as (session, _):
        browser = session.browser
        manifest = browser.execute_cdp_cmd("Page.getAppManifest", {})
        if manifest["errors"]:
            fail(f"the manifest has errors: {manifest['errors']}")
        data = json.loads(manifest["data"])
        if (data["lang"], data["short_name"], data["start_url"]) != ("de", "Tavendor",
                                                                      page.name):
            fail(f"the manifest says {data}")
        if not wait_for(60, lambda: kept(session, [build_of(worker)])):
            fail(f"the service worker does not keep the page's files: {worker_state(session)}")
        # The first visit: the page's files crossed the network once, for the page and its
        # worker. The icons and the manifest the browser also fetches for itself, when it likes.
        requests = {name: session.server.requests[name] for name in files}
        print("First visit, requests:", ", ".join(f"{n} {c}" for n, c in requests.items()))
        page_files = [name for name in files if name.endswith((".html", ".js", ".wasm"))]
        if any(requests[name] != 1 for name in page_files) or 0 in requests.values():
            fail(f"the first visit did not fetch the page's files once each: {requests}")
        missing = browser.execute_cdp_cmd("Page.getInstallabilityErrors",
                                          {})["installabilityErrors"]
        if missing:
            fail(f"the page cannot be installed as an app: {missing}")
        print("Manifest:", manifest["url"], "- nothing missing to install the app")

        # The second visit with nothing but what the browser kept.
        browser.execute_cdp_cmd("Network.enable", {})
        browser.execute_cdp_cmd("Network.clearBrowserCache", {})
        browser.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        session.server.shutdown()
        browser.refresh()
        if not wait_for(120, session.running):
            fail(f"offline, the second visit shows no window: {session.status()}")
        if not throw(session):
            fail("offline, the throw did not run to its end")
        print("Offline: the second visit runs a throw")

    # A new build on the server: the worker takes it at once, for the pages opened from then
    # on; a page that runs keeps what it started with, to its end.
    served = serve_copy()
    with open_page(served / page.name) as (session, _):
        browser = session.browser
        old = build_of(worker)
        if not wait_for(60, lambda: kept(session, [old])):
            fail(f"the service worker does not keep the page's files: {worker_state(session)}")
        rebuilt = served / page.name
        rebuilt.write_text(rebuilt.read_text(encoding="utf-8").replace(
            "<title>Tavendor</title>", "<title>Tavendor, neu gebaut</title>"), encoding="utf-8")
        subprocess.run([sys.executable, write_worker, write_worker.with_name("service_worker.js.in"),
                        served / worker.name, *(served / name for name in files)], check=True)
        new = build_of(served / worker.name)
        browser.refresh()
        if not wait_for(120, session.running):
            fail(f"the page shows no window after the rebuild: {session.status()}")
        if not wait_for(60, lambda: kept(session, [old, new])):
            fail(f"the new build was not kept beside the running page's: {worker_state(session)}")
        if browser.title != "Tavendor" or "neu gebaut" in fetch(session, page.name):
            fail("the running page got files of the new build")
        browser.refresh()
        if not wait_for(120, lambda: browser.title == "Tavendor, neu gebaut" and
                        session.running()):
            fail(f"the next start did not take the new build: {browser.title!r}")
        # The old build goes once no open page uses it, which the worker looks at when a page
        # asks for a file, some time after the last page that used it was opened.
        if not wait_for(90, lambda: fetch(session, "manifest.webmanifest") and
                        kept(session, [new])):
            fail(f"the old build was not dropped: {worker_state(session)}")
        if not throw(session):
            fail("after the update, the throw did not run to its end")
        print("Update: a running page keeps its build, the next start takes the new one")
finally:
    shutil.rmtree(served, ignore_errors=True)
