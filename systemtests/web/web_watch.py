# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page in Chromium as the monkey and the page's rough-use test drive and watch it: the
browser's own input through the DevTools protocol (mouse, pen, touch, wheel, long presses), and
what the page and its program show of themselves (exceptions, warnings, runs and boxes, the
window's and the box's places, the program's stack and heap, the picture)."""
import subprocess

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from web_browser import ELEMENTS, wait_for

# Put before the page's own scripts: it notes every exception and unhandled rejection, what the
# program writes as warnings and errors, the runs that end (their sentence) and the boxes that
# open (their element in the mirror).
WATCH = f"""<script>
  window.watch = {{ errors: [], warnings: [], runs: 0, boxes: 0 }};
  addEventListener("error", (event) => watch.errors.push(String(event.message)));
  addEventListener("unhandledrejection", (event) => watch.errors.push(String(event.reason)));
  for (const kind of ["warn", "error"]) {{
    const original = console[kind];
    console[kind] = (...parts) => {{
      watch.warnings.push(parts.join(" "));
      watch.warnings.splice(0, watch.warnings.length - 50);
      original.apply(console, parts);
    }};
  }}
  addEventListener("DOMContentLoaded", () => {{
    new MutationObserver(() => {{ watch.runs += 1; }}).observe(
      document.getElementById({ELEMENTS["announcement"]!r}), {{ childList: true }});
    new MutationObserver((changes) => {{
      for (const change of changes)
        for (const node of change.addedNodes)
          if (node.getAttribute && node.getAttribute("role") === "dialog")
            watch.boxes += 1;
    }}).observe(document.getElementById({ELEMENTS["mirror"]!r}), {{ childList: true }});
  }});
</script>""".encode()

# One look at the page: its size and ratio, the window's and the box's rectangles and OK's
# middle as the mirror places them over the canvas, the focused control's value, whether the
# page shows the window, and the program's stack pointer and heap.
STATE = f"""
  const mirror = document.getElementById({ELEMENTS["mirror"]!r});
  const rect = (element) => {{
    if (!element) return null;
    const r = element.getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
  }};
  const box = mirror.querySelector("[role=dialog]");
  const ok = box && Array.from(box.querySelectorAll("button")).find((b) => b.textContent === "OK");
  const focused = document.activeElement;
  const module = window.module;
  return {{
    page: [innerWidth, innerHeight, devicePixelRatio],
    window: rect(mirror.querySelector("[role=region]")),
    box: rect(box),
    ok: ok ? [rect(ok)[0] + rect(ok)[2] / 2, rect(ok)[1] + rect(ok)[3] / 2] : null,
    slider: focused && focused.type === "range" ? [focused.getAttribute("aria-label"),
                                                   focused.valueAsNumber, Number(focused.max)]
                                                : null,
    active: focused ? focused.tagName + "#" + focused.id : null,
    shown: document.getElementById({ELEMENTS["screen"]!r}).style.display === "block",
    status: document.getElementById({ELEMENTS["status"]!r}).textContent,
    stack: module && module.stackSave ? module.stackSave() : null,
    heap: module && module._TavendorHeapInUse ? module._TavendorHeapInUse() : null,
    memory: module && module.HEAP8 ? module.HEAP8.length : null,
    watch: window.watch,
  }};"""

KEYS = {"Tab": Keys.TAB, "Shift+Tab": Keys.SHIFT + Keys.TAB, "ArrowLeft": Keys.ARROW_LEFT,
        "ArrowRight": Keys.ARROW_RIGHT, "ArrowUp": Keys.ARROW_UP, "ArrowDown": Keys.ARROW_DOWN,
        "PageUp": Keys.PAGE_UP, "PageDown": Keys.PAGE_DOWN, "Home": Keys.HOME, "End": Keys.END,
        "Enter": Keys.RETURN, " ": Keys.SPACE, "Escape": Keys.ESCAPE}


class Hands:
    """The browser's own input to the page, in page pixels, as a pupil's hands give it."""

    def __init__(self, session):
        self.session = session
        self.browser = session.browser

    def state(self):
        return self.session.script(STATE)

    def key(self, name):
        chord = KEYS[name]
        if name == "Shift+Tab":
            ActionChains(self.browser).key_down(Keys.SHIFT).send_keys(Keys.TAB) \
                .key_up(Keys.SHIFT).perform()
        else:
            ActionChains(self.browser).send_keys(chord).perform()

    def to_scroll_bar(self):
        """Tab until a scroll bar has the focus, two rounds of the window's controls at most;
        whether one has. The mirror follows Qt's focus a moment after each key, so each Tab is
        given time to arrive before the next."""
        for tabs in range(7):
            if wait_for(2, lambda: self.state()["slider"]):
                return True
            if tabs < 6:
                self.key("Tab")
        return False

    def _mouse(self, kind, x, y, button="none", buttons=0, pointer="mouse", **more):
        self.browser.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": kind, "x": x, "y": y, "button": button, "buttons": buttons,
            "pointerType": pointer, **more})

    def press(self, x, y, pointer="mouse", button="left"):
        """A click with the mouse's left or right button, or a pen's tip."""
        mask = {"left": 1, "right": 2}[button]
        self._mouse("mouseMoved", x, y, pointer=pointer)
        self._mouse("mousePressed", x, y, button, mask, pointer, clickCount=1)
        self._mouse("mouseReleased", x, y, button, 0, pointer, clickCount=1)

    def drag(self, points, pointer="mouse"):
        (x, y), rest = points[0], points[1:]
        self._mouse("mouseMoved", x, y, pointer=pointer)
        self._mouse("mousePressed", x, y, "left", 1, pointer, clickCount=1)
        for x, y in rest:
            self._mouse("mouseMoved", x, y, "left", 1, pointer)
        self._mouse("mouseReleased", x, y, "left", 0, pointer, clickCount=1)

    def wheel(self, x, y, dx, dy):
        self._mouse("mouseWheel", x, y, deltaX=dx, deltaY=dy)

    def touch(self, kind, x=None, y=None):
        points = [] if kind in ("touchEnd", "touchCancel") else [{"x": x, "y": y}]
        self.browser.execute_cdp_cmd("Input.dispatchTouchEvent",
                                     {"type": kind, "touchPoints": points})

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        self.touch("touchEnd")


def box_centred(state):
    """Whether the open box's middle is over the window's across; down, its title bar leaves it
    a little lower."""
    wx, wy, ww, wh = state["window"]
    bx, by, bw, bh = state["box"]
    return abs(bx + bw / 2 - (wx + ww / 2)) <= 2 and 0 <= by + bh / 2 - (wy + wh / 2) <= 16


def drawn(picture, ratio):
    """Whether the picture shows the window: the labels' dark text in the window's top left
    (in screen pixels, ratio to a page pixel), not a page of one colour."""
    crop = f"{round(200 * ratio)}x{round(70 * ratio)}+0+0"
    result = subprocess.run(["convert", picture, "-crop", crop, "+repage", "-colorspace", "Gray",
                             "-threshold", "40%", "-negate", "-format", "%[fx:mean*w*h]",
                             "info:"], capture_output=True, text=True, check=True)
    return float(result.stdout) >= 30 * ratio
