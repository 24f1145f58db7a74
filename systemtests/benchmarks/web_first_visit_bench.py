#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what a first visit to the served page costs over a slow school network (by default
1.6 Mbit/s, 150 ms round trip, the processor four times slower), in headless Chromium: the
seconds to the window, the seconds until the service worker keeps every file for offline
visits, and how often each file was asked of the server; served as it is and gzip'd, as a web
server that compresses would; then a second visit, from the worker. The link is emulated twice:
by Chromium (CDP), which slows the page's own requests but not its service worker's, and by
the server, whose one link all requests share, as a school's does. Asserts nothing.

Usage: web_first_visit_bench.py PAGE [--mbits N] [--rtt MS] [--cpu N]
"""
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no cache files in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "web"))  # web_browser, beside the page's tests
from web_browser import SlowLink, open_page, wait_for

arguments = sys.argv[1:]
settings = {"--mbits": 1.6, "--rtt": 150, "--cpu": 4}
for option in settings:
    if option in arguments:
        at = arguments.index(option)
        settings[option] = float(arguments[at + 1])
        del arguments[at:at + 2]
page = Path(arguments[0])
throughput = settings["--mbits"] * 1e6 / 8

WORKER_DONE = """
    const done = arguments[arguments.length - 1];
    navigator.serviceWorker.getRegistration().then((registration) =>
        done(registration?.active?.state === "activated"), () => done(false));"""


def slow(session, network=True):
    browser = session.browser
    if network:
        browser.execute_cdp_cmd("Network.enable", {})
        browser.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": settings["--rtt"], "downloadThroughput": throughput,
            "uploadThroughput": throughput})
    browser.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": settings["--cpu"]})
    session.asked = time.monotonic()


print(f"Over {settings['--mbits']} Mbit/s, {settings['--rtt']:.0f} ms round trip, the processor "
      f"{settings['--cpu']:.0f} times slower:")
for by_server, compress in ((False, False), (False, True), (True, False), (True, True)):
    link = SlowLink(throughput, settings["--rtt"] / 1000) if by_server else None
    with open_page(page, compress=compress, link=link,
                   before=lambda session: slow(session, network=not by_server)) as (session, _):
        window = time.monotonic() - session.asked
        wait_for(600, lambda: session.browser.execute_async_script(WORKER_DONE))
        kept = time.monotonic() - session.asked
        requests = dict(sorted(session.server.requests.items()))
        session.server.requests.clear()
        started = time.monotonic()
        session.reload()
        wait_for(120, session.running)
        again = time.monotonic() - started
    print(f"  {'the server' if by_server else 'Chromium'}, {'gzip' if compress else 'plain'}: "
          f"the window after {window:.1f} s, all kept after "
          f"{kept:.1f} s, the second visit {again:.1f} s; requests: "
          + ", ".join(f"{name} {count}" for name, count in requests.items()))
