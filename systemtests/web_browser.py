# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page in headless Chromium, for the page's test and benchmark: served from its folder
as any static web server would, or opened from disk (file://), alone in a folder, with no
server. Chromium draws with its software renderer, as on a machine without a graphics card."""
import contextlib
import functools
import http.server
import json
import shutil
import sys
import tempfile
import threading
import time
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys


# The page's elements by their ids, as the build writes them into the page and the program.
ELEMENTS = json.loads((Path(__file__).resolve().parent.parent / "desktop" / "web" /
                       "page_elements.json").read_text(encoding="utf-8"))


def fail(reason):
    sys.exit(f"FAIL: {reason}")


def wait_for(seconds, check):
    """Polls check until it is true, for at most the given seconds."""
    deadline = time.monotonic() + seconds
    while not check():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.1)
    return True


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *_):
        pass


class PageSession:
    """A browser showing the page; .work is a folder that goes with the session, .server the
    web server that serves the page (None from disk)."""

    def __init__(self, browser, work, server):
        self.browser = browser
        self.work = work
        self.server = server

    def keys(self, *sequence):
        ActionChains(self.browser).send_keys(*sequence).perform()

    def set_by_keys(self, angle, speed):
        """Sets the angle's and the speed's scroll bar, from 0, as the keyboard does it."""
        self.keys(Keys.TAB, *[Keys.ARROW_RIGHT] * angle, Keys.TAB, *[Keys.ARROW_RIGHT] * speed)

    def running(self):
        """Whether the page shows the window rather than a line of its own."""
        return self.browser.execute_script(
            "return document.getElementById(arguments[0]).style.display",
            ELEMENTS["screen"]) == "block"

    def status(self):
        return self.browser.execute_script(
            "return document.getElementById(arguments[0]).textContent", ELEMENTS["status"])

    def status_lines(self):
        """The lines the page showed while it loaded, in order."""
        return self.browser.execute_script("return window.statusLines")

    def accessible_nodes(self, ignored=True):
        """Chromium's accessibility tree of the page, what it hands to screen readers: each
        node's role, name, value and description and its properties (as "focused", "live"), in
        one dictionary; with ignored=False only the nodes screen readers read."""
        nodes = []
        for node in self.browser.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]:
            if node.get("ignored") and not ignored:
                continue
            text = {key: node.get(key, {}).get("value")
                    for key in ("role", "name", "value", "description")}
            properties = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
            nodes.append({**text, **properties})
        return nodes

    def heard(self, beginning):
        """Whether the page's polite live region says a sentence with this beginning, as
        Chromium's accessibility tree shows it to screen readers."""
        nodes = self.accessible_nodes()
        polite = any(node.get("live") == "polite" for node in nodes)
        said = any((node["name"] or "").startswith(beginning) for node in nodes)
        return polite and said

    def shot(self, name):
        path = self.work / name
        path.write_bytes(self.browser.get_screenshot_as_png())
        return path


@contextlib.contextmanager
def open_page(page, from_disk=False, browser_arguments=(), window=True):
    """Opens the page and waits until it shows the window, or with window=False until it says
    something other than that it is loading; yields the session and the seconds that took."""
    page = Path(page).resolve()
    work = Path(tempfile.mkdtemp())
    server = None
    browser = None
    try:
        if from_disk:
            alone = work / "alone" / page.name
            alone.parent.mkdir()
            shutil.copyfile(page, alone)
            address = alone.as_uri()
        else:
            server = http.server.ThreadingHTTPServer(
                ("127.0.0.1", 0), functools.partial(_QuietHandler, directory=page.parent))
            threading.Thread(target=server.serve_forever, daemon=True).start()
            address = f"http://127.0.0.1:{server.server_port}/{page.name}"
        options = Options()
        for argument in ("--headless=new", "--no-sandbox", "--use-angle=swiftshader",
                         "--enable-unsafe-swiftshader", "--disable-background-networking",
                         "--window-size=1024,768", f"--user-data-dir={work / 'profile'}",
                         *browser_arguments):
            options.add_argument(argument)
        browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        session = PageSession(browser, work, server)
        started = time.monotonic()
        # What the page says while it loads, noted from its first moment.
        status = json.dumps(ELEMENTS["status"])
        browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": f"""
            window.statusLines = [];
            new MutationObserver(() => {{
                const line = document.getElementById({status})?.textContent;
                if (line && window.statusLines.at(-1) !== line)
                    window.statusLines.push(line);
            }}).observe(document, {{ childList: true, characterData: true, subtree: true }});"""})
        browser.get(address)
        if window and not wait_for(120, session.running):
            fail(f"the page shows no window: {session.status()}")
        if not window and not wait_for(120, lambda: "geladen" not in session.status()):
            fail("the page is still loading")
        yield session, time.monotonic() - started
    finally:
        if browser:
            browser.quit()
        if server:
            server.shutdown()
            server.server_close()
        shutil.rmtree(work, ignore_errors=True)
