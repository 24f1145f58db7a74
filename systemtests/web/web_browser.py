# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page in a browser of each engine a pupil's device runs, for the page's tests and
benchmark: Chromium (Blink), headless, drawing with its software renderer as on a machine without
a graphics card; WebKitGTK's MiniBrowser (WebKit, Safari's engine) and Firefox (Gecko) in a
private X server with a window manager. The page is served from its folder as any static web
server would, or opened from disk (file://), alone in a folder, with no server.

Chromium and WebKit are driven through Debian's python3-selenium and their drivers; Firefox
through firefox_driver.cjs (puppeteer-core, pinned by package-lock.json here, installed by
scripts/test-web.sh into the build folder, whose node_modules TAVENDOR_NODE_MODULES names), which
also holds axe-core, the web's own accessibility checks, that accessibility_violations runs."""
import collections
import contextlib
import functools
import gzip
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path
from urllib.parse import urlsplit

from selenium import webdriver
from selenium.common.exceptions import NoSuchFrameException
from selenium.webdriver.chrome.options import Options as ChromiumOptions
from selenium.webdriver.chrome.service import Service as ChromiumService
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.webkitgtk.options import Options as WebKitOptions

HERE = Path(__file__).resolve().parent
# The page's elements by their ids, as the build writes them into the page and the program.
ELEMENTS = json.loads((HERE.parents[1] / "desktop" / "web" / "page_elements.json")
                      .read_text(encoding="utf-8"))
ENGINES = ("chromium", "webkit", "firefox")
WIDTH, HEIGHT = 1024, 768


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


def engine_option(arguments):
    """Takes --browser ENGINE out of the arguments; the engine, Chromium unless told."""
    if "--browser" not in arguments:
        return "chromium"
    at = arguments.index("--browser")
    engine = arguments[at + 1]
    del arguments[at:at + 2]
    if engine not in ENGINES:
        fail(f"no browser {engine!r}: {', '.join(ENGINES)}")
    return engine


# What the page says while it loads, noted from its first moment: the test's server puts this
# before the page's own scripts when asked, which works the same in every engine.
WATCH_LOADING = f"""<script>
  window.statusLines = [];
  new MutationObserver(() => {{
    const line = document.getElementById({json.dumps(ELEMENTS["status"])})?.textContent;
    if (line && window.statusLines.at(-1) !== line)
      window.statusLines.push(line);
  }}).observe(document, {{ childList: true, characterData: true, subtree: true }});
</script>""".encode()


def _with_head(page, head):
    """The page with the scripts put first in its head."""
    return page.replace(b"<head>", b"<head>" + head, 1)


class SlowLink:
    """A network link that all the server's answers share, as a school's does: so many bytes a
    second in all, and a round trip before each answer starts."""

    def __init__(self, bytes_per_second, round_trip):
        self.rate = bytes_per_second
        self.round_trip = round_trip
        self.free = 0.0
        self.lock = threading.Lock()

    def send(self, stream, data):
        for start in range(0, len(data), 16384):
            chunk = data[start:start + 16384]
            with self.lock:
                self.free = max(self.free, time.monotonic()) + len(chunk) / self.rate
                due = self.free
            time.sleep(max(0.0, due - time.monotonic()))
            stream.write(chunk)


class _SlowStream:
    def __init__(self, stream, link):
        self.stream = stream
        self.link = link

    def write(self, data):
        self.link.send(self.stream, bytes(data))
        return len(data)

    def __getattr__(self, name):
        return getattr(self.stream, name)


class _TestServer(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, head, compress=False, link=None, **options):
        self.head = head
        self.compress = compress
        self.link = link
        super().__init__(*args, **options)

    def setup(self):
        super().setup()
        if self.link:
            self.wfile = _SlowStream(self.wfile, self.link)

    def log_message(self, *_):
        pass

    def do_GET(self):
        self.server.requests[urlsplit(self.path).path.lstrip("/")] += 1
        if self.link:
            time.sleep(self.link.round_trip)
        path = Path(self.translate_path(self.path))
        compressed = self.compress and path.suffix in (".html", ".js", ".wasm") and \
            "gzip" in self.headers.get("Accept-Encoding", "")
        if not (self.head and path.suffix == ".html" or compressed) or not path.is_file():
            super().do_GET()
            return
        page = path.read_bytes()
        if self.head and path.suffix == ".html":
            page = _with_head(page, self.head)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if compressed:
            page = gzip.compress(page, 6, mtime=0)
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(page)))
        self.end_headers()
        self.wfile.write(page)


class _Server(http.server.ThreadingHTTPServer):
    """Counts the requests for each file, by its path, in .requests."""

    def __init__(self, *args, **options):
        super().__init__(*args, **options)
        self.requests = collections.Counter()

    def handle_error(self, request, client_address):
        # A browser that drops a request it no longer needs is no error of the page's.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


@contextlib.contextmanager
def _x_display():
    """A private X server, large enough for the page at two screen pixels per page pixel, with
    openbox in it, which gives the browser's window the focus as a desktop does."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "2200x1700x24",
                             "-nolisten", "tcp"], pass_fds=(write,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as answer:
        display = f":{answer.readline().strip()}"
    openbox = subprocess.Popen(["openbox", "--sm-disable"], env={**os.environ, "DISPLAY": display},
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        yield display
    finally:
        for process in (openbox, xvfb):
            process.terminate()
            process.wait()


SELENIUM_KEYS = {"Tab": Keys.TAB, "Enter": Keys.RETURN, "Home": Keys.HOME,
                 "ArrowLeft": Keys.ARROW_LEFT, "ArrowRight": Keys.ARROW_RIGHT}


class _Selenium:
    """Chromium or WebKit through Selenium."""

    def __init__(self, browser):
        self.browser = browser

    def script(self, source, *args):
        return self.browser.execute_script(source, *args)

    def keys(self, names):
        ActionChains(self.browser).send_keys(*(SELENIUM_KEYS[name] for name in names)).perform()

    def pointer(self, kind, x, y):
        actions = ActionBuilder(self.browser, mouse=PointerInput(kind, kind))
        actions.pointer_action.move_to_location(round(x), round(y)).click()
        actions.perform()

    def click(self, x, y):
        self.pointer(interaction.POINTER_MOUSE, x, y)

    def tap(self, x, y):
        self.pointer(interaction.POINTER_TOUCH, x, y)

    def shot(self, path):
        path.write_bytes(self.browser.get_screenshot_as_png())

    def goto(self, address):
        self.browser.get(address)

    def title(self):
        return self.browser.title

    def reload(self):
        self.browser.refresh()

    def quit(self):
        self.browser.quit()


# An Android tablet's Chromium with a keyboard cover: its user agent and a touch screen.
ANDROID = {"userAgent": "Mozilla/5.0 (Linux; Android 14; SM-X710) AppleWebKit/537.36 "
           "(KHTML, like Gecko) Chrome/156.0.0.0 Safari/537.36",
           "deviceMetrics": {"width": WIDTH, "height": HEIGHT, "pixelRatio": 1.0, "touch": True,
                             "mobile": False}}


class _Chromium(_Selenium):
    def __init__(self, work, webgl, ratio, device=None, android=False):
        options = ChromiumOptions()
        if android:
            options.add_experimental_option("mobileEmulation", ANDROID)
        for argument in ("--headless=new", "--no-sandbox", "--use-angle=swiftshader",
                         "--enable-unsafe-swiftshader", "--disable-background-networking",
                         f"--window-size={WIDTH},{HEIGHT}", f"--user-data-dir={work / 'profile'}",
                         f"--force-device-scale-factor={ratio}",
                         *([] if webgl else ["--disable-3d-apis"])):
            options.add_argument(argument)
        super().__init__(webdriver.Chrome(service=ChromiumService("/usr/bin/chromedriver"),
                                          options=options))
        if device:
            # A phone's or tablet's screen, which shows pages as mobile browsers do, by touch.
            width, height, device_ratio = device
            self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": device_ratio,
                "mobile": True})
            self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {
                "enabled": True, "maxTouchPoints": 5})

    def resize(self, width, height, ratio):
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})


class _WebKit(_Selenium):
    def __init__(self, work, webgl, ratio):
        options = WebKitOptions()
        options.binary_location = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
        for argument in ("--automation", f"--enable-webgl={str(webgl).lower()}"):
            options.add_argument(argument)
        # GTK's own scale: WebKit then has two screen pixels per page pixel.
        os.environ["GDK_SCALE"] = str(ratio)
        super().__init__(webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver",
                                             options=options))
        self.resize(WIDTH, HEIGHT, ratio)

    def resize(self, width, height, ratio):
        if ratio != self.script("return devicePixelRatio"):
            raise NotImplementedError("WebKit's driver cannot change the ratio of a page")
        # The window's size, which holds the page's and the browser's own bars.
        outer = self.browser.get_window_size()
        inner = self.script("return [innerWidth, innerHeight]")
        self.browser.set_window_size(width + outer["width"] - inner[0],
                                     height + outer["height"] - inner[1])
        if not wait_for(10, lambda: self.script("return [innerWidth, innerHeight]") ==
                        [width, height]):
            inner = self.script("return [innerWidth, innerHeight]")
            raise NotImplementedError(f"MiniBrowser's window holds a page of {inner[0]} × "
                                      f"{inner[1]} at the least, not {width} × {height}")


class _Firefox:
    def __init__(self, work, webgl, ratio):
        node_modules = _node_modules()
        if not (node_modules / "puppeteer-core").is_dir():
            fail("no puppeteer-core for Firefox: TAVENDOR_NODE_MODULES names no node_modules "
                 "with it (scripts/test-web.sh installs it)")
        self.driver = subprocess.Popen(
            ["node", HERE / "firefox_driver.cjs", "/usr/bin/firefox-esr", work / "profile",
             str(WIDTH), str(HEIGHT), str(ratio), f"webgl.disabled={json.dumps(not webgl)}"], env={**os.environ, "NODE_PATH": str(node_modules)},
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        if self.request("ready") != "ready":
            fail("Firefox did not start")

    def request(self, do, **fields):
        if do != "ready":
            self.driver.stdin.write(json.dumps({"do": do, **fields}) + "\n")
            self.driver.stdin.flush()
        line = self.driver.stdout.readline()
        if not line:
            fail(f"Firefox's driver ended, asked to {do}")
        answer = json.loads(line)
        if "error" in answer:
            raise RuntimeError(f"Firefox, asked to {do}: {answer['error']}")
        return answer["value"]

    def script(self, source, *args):
        return self.request("script", source=source, args=list(args))

    def keys(self, names):
        self.request("keys", names=list(names))

    def click(self, x, y):
        self.request("click", x=x, y=y)

    def tap(self, x, y):
        self.request("tap", x=x, y=y)

    def shot(self, path):
        self.request("shot", path=str(path))

    def goto(self, address):
        self.request("goto", url=address)

    def title(self):
        return self.request("title")

    def reload(self):
        self.request("reload")

    def resize(self, width, height, ratio):
        self.request("viewport", width=width, height=height, ratio=ratio)

    def quit(self):
        self.driver.stdin.close()
        self.driver.wait()


class PageSession:
    """A browser showing the page; .work is a folder that goes with the session, .server the
    web server that serves the page (None from disk), .browser the Selenium driver (None in
    Firefox) for what only one engine offers."""

    def __init__(self, engine, driver, work, server):
        self.engine = engine
        self.driver = driver
        self.browser = getattr(driver, "browser", None)
        self.work = work
        self.server = server

    def script(self, source, *args):
        """Runs a function body in the page, with its arguments as `arguments`."""
        return self.driver.script(source, *args)

    def keys(self, *names):
        """Presses the keys, by their names in the web's key values ("Tab", "Enter")."""
        self.driver.keys(names)

    def click(self, x, y):
        self.driver.click(x, y)

    def tap(self, x, y):
        """A finger on the touch screen at the point, and off again."""
        self.driver.tap(x, y)

    def resize(self, width, height, ratio=1):
        """Makes the page width × height page pixels, at ratio screen pixels to one."""
        self.driver.resize(width, height, ratio)

    def title(self):
        return self.driver.title()

    def reload(self):
        self.driver.reload()

    def watch_runs(self):
        """From now on the page notes, by the browser's clock in ms, when a key last went down
        (window.keyDown) and when a sentence that ends a run arrived (window.runEnd)."""
        self.script("""
            addEventListener("keydown", () => { window.keyDown = performance.now(); },
                             { capture: true });
            new MutationObserver(() => {
                window.runEnd = performance.now();
                window.runEnded?.();
            }).observe(document.getElementById(arguments[0]),
                         { childList: true, characterData: true, subtree: true });""",
                    ELEMENTS["announcement"])

    def run_by_enter(self):
        """Starts a run by Enter and waits for the sentence that ends it (after watch_runs)."""
        self.script("window.runEnd = null;")
        self.keys("Enter")
        # The page itself waits, up to 10 s a call: asking it every 0.1 s would put the
        # driver's work on the main thread that the benchmark measures.
        if not wait_for(120, lambda: self.script("""
                return window.runEnd ?? new Promise((ended) => {
                    const timer = setTimeout(ended, 10000, null);
                    window.runEnded = () => {
                        clearTimeout(timer);
                        ended(window.runEnd);
                    };
                });""") is not None):
            fail("the run did not end")

    def run_time(self):
        """The ms from the last key to the last run's sentence (after watch_runs), or 0."""
        return self.script("return window.runEnd - window.keyDown") or 0

    def set_by_keys(self, angle, speed):
        """Sets the angle's and the speed's scroll bar, from 0, as the keyboard does it, once the
        window's controls are on the page, and sees both set."""
        if not wait_for(30, lambda: len(self.scroll_bars()) == 2):
            fail(f"the page shows no scroll bars to set: {self.scroll_bars()}")
        self.keys("Tab", *["ArrowRight"] * angle, "Tab", *["ArrowRight"] * speed)
        if not wait_for(30, lambda: self.scroll_bars() == [angle, speed]):
            fail(f"the keys set the scroll bars to {self.scroll_bars()}, not {[angle, speed]}")

    def scroll_bars(self):
        """The values of the window's scroll bars, as the page shows them."""
        return self.script("""
            return Array.from(document.getElementById(arguments[0])
                .querySelectorAll("input[type=range]"), (bar) => bar.valueAsNumber);""",
                           ELEMENTS["mirror"])

    def running(self):
        """Whether the page shows the window rather than a line of its own; not while it loads
        anew."""
        try:
            return self.script("return document.getElementById(arguments[0]).style.display",
                               ELEMENTS["screen"]) == "block"
        except NoSuchFrameException:
            # WebKit's driver, for a page that started anew while the script ran.
            return False

    def status(self):
        return self.script("return document.getElementById(arguments[0]).textContent",
                           ELEMENTS["status"])

    def status_lines(self):
        """The lines the page showed while it loaded, in order, where the page was opened with
        watch_loading (else None)."""
        return self.script("return window.statusLines || null")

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
        """Whether the page's polite live region says a sentence with this beginning: in
        Chromium as its accessibility tree shows it to screen readers, elsewhere as the page
        holds it."""
        if self.engine == "chromium":
            nodes = self.accessible_nodes()
            polite = any(node.get("live") == "polite" for node in nodes)
            return polite and any((node["name"] or "").startswith(beginning) for node in nodes)
        return self.script("""
            const region = document.getElementById(arguments[0]);
            return region.getAttribute("aria-live") === "polite" &&
                region.textContent.startsWith(arguments[1]);""",
                           ELEMENTS["announcement"], beginning)

    def shot(self, name):
        path = self.work / name
        self.driver.shot(path)
        return path


def _node_modules():
    return Path(os.environ.get("TAVENDOR_NODE_MODULES", ""))


def accessibility_violations(session):
    """What axe-core finds on the page as it is, by all its rules for WCAG 2.x A and AA and its
    best practices: for each rule broken, its id, impact and the elements, as
    "id (impact): a, b"."""
    axe = _node_modules() / "axe-core" / "axe.min.js"
    if not axe.is_file():
        fail(f"no axe-core at {axe} (scripts/test-web.sh installs it)")
    if not session.script("return typeof axe === 'object'"):
        session.script(axe.read_text(encoding="utf-8") + "\nreturn null;")
    found = session.script("""
        return axe.run(document, { resultTypes: ["violations"] })
            .then((results) =>
            results.violations.map((rule) => rule.id + " (" + rule.impact + "): " +
                rule.nodes.map((node) => node.target.join(" ")).join(", ")));""")
    return found


def expect_accessible(session, where):
    """Fails where axe-core finds the page breaks any of its rules."""
    started = time.monotonic()
    violations = accessibility_violations(session)
    if violations:
        fail(f"axe-core, {where}: " + "; ".join(violations))
    print(f"{session.engine}: axe-core finds nothing {where} "
          f"({time.monotonic() - started:.1f} s)")


def plot_area(picture, pbm, area):
    """The part of the picture where only the plot draws, black and white."""
    subprocess.run(["convert", picture, "-crop", area, "+repage", "-colorspace", "Gray",
                    "-threshold", "25%", pbm], check=True)


def differing(first, second):
    """How many pixels two pictures differ in, by ImageMagick."""
    result = subprocess.run(["compare", "-metric", "AE", first, second, "null:"],
                            capture_output=True, text=True, check=False)
    return int(float(result.stderr.split()[0]))


def plot_differs(session, table, area):
    """Waits until the page's plot in area is tavendor-table --png's of 45 degrees, 50 m/s;
    gives the pixels it still differs in, 0 once it is."""
    work = session.work
    subprocess.run([*table, "--png", str(work / "table.png"), "45", "50"], check=True)
    plot_area(work / "table.png", work / "table.pbm", area)

    def plot_matches():
        plot_area(session.shot("page.png"), work / "page.pbm", area)
        return differing(work / "page.pbm", work / "table.pbm") == 0

    if wait_for(60, plot_matches):
        return 0
    return differing(work / "page.pbm", work / "table.pbm")


def run_points(table, angle, speed):
    """How many points the window's run of the throw draws, from the table tool's command."""
    summary = subprocess.run([*table, "--summary", str(angle), str(speed)], capture_output=True,
                             text=True, check=True).stdout
    return next(int(line.split()[-1]) for line in summary.splitlines()
                if line.strip().startswith("Punkte"))


@contextlib.contextmanager
def open_page(page, from_disk=False, engine="chromium", webgl=True, ratio=1, window=True,
              watch_loading=False, head_script=b"", device=None, android=False, compress=False,
              link=None, before=None):
    """Opens the page in the engine's browser, ratio screen pixels to one of the page's (or in
    Chromium on a device's screen, (width, height, ratio), as a mobile browser shows it), and
    waits until it shows the window, or with window=False until it says something other than
    that it is loading; yields the session and the seconds that took. Served with
    watch_loading, the page notes what it says while it loads; head_script goes before the
    page's own scripts. (The page's service worker then refuses the page, whose digest is no
    longer the built one.) With android, in Chromium as on an Android tablet with touch; with
    compress, the server gzips the page, its scripts and the program as a web server would;
    with link (a SlowLink) it answers over that; before(session) runs before the page is asked
    for."""
    page = Path(page).resolve()
    served_head = (WATCH_LOADING if watch_loading else b"") + head_script
    work = Path(tempfile.mkdtemp())
    server = None
    driver = None
    with contextlib.ExitStack() as stack:
        try:
            if from_disk:
                alone = work / "alone" / page.name
                alone.parent.mkdir()
                alone.write_bytes(_with_head(page.read_bytes(), head_script))
                address = alone.as_uri()
            else:
                server = _Server(("127.0.0.1", 0),
                                 functools.partial(_TestServer, directory=page.parent,
                                                   head=served_head, compress=compress,
                                                   link=link))
                threading.Thread(target=server.serve_forever, daemon=True).start()
                address = f"http://127.0.0.1:{server.server_port}/{page.name}"
            if engine != "chromium":
                os.environ["DISPLAY"] = stack.enter_context(_x_display())
            started = time.monotonic()
            if device and engine != "chromium":
                fail(f"no device's screen in {engine}")
            driver = {"chromium": _Chromium, "webkit": _WebKit, "firefox": _Firefox}[engine](
                work, webgl, ratio, **({"device": device} if device else {}),
                **({"android": True} if android else {}))
            session = PageSession(engine, driver, work, server)
            if before:
                before(session)
            driver.goto(address)
            if window and not wait_for(120, session.running):
                fail(f"the page shows no window: {session.status()}")
            if not window and not wait_for(120, lambda: "wird geladen" not in session.status()):
                fail("the page is still loading")
            yield session, time.monotonic() - started
        finally:
            if driver:
                driver.quit()
            if server:
                server.shutdown()
                server.server_close()
            shutil.rmtree(work, ignore_errors=True)
