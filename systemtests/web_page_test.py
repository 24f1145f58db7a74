#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page in a browser of each engine (Chromium unless --browser names webkit or firefox),
served from its folder, or with --from-disk opened from disk with no server, and driven as a user
would: the German page and its progress while loading, that it has loaded, its German line in
a browser without WebGL, the window filling it, nothing that axe-core finds after loading, with
the error box open and after a run, the error box for speed 0 after a tap on Start, a click and Enter,
closed by Enter and by a click on OK, the keyboard after it, the 45 degree, 50 m/s path
pixel for pixel as tavendor-table --png draws it, in no less than 16 ms a wait, the sentence
screen readers hear after it, and Start pressed again during a run; the loss of WebGL, said in
German, and the page started anew once the browser gives it back; then on a page too small
for the controls, the window's own scroll bars; on a screen of 192 dpi, the window scaled as on
such a desktop; and the same after the ratio changes in the middle of a run.

Usage: TAVENDOR_PLOT_AREA=WxH+X+Y TAVENDOR_NODE_MODULES=DIR web_page_test.py [--browser ENGINE]
       [--from-disk] PAGE TABLE_COMMAND...
(CTest passes the plot's area and axe-core's folder on; the controls' places come from the window's description in
the build folder beside PAGE.)
"""
import json
import os
import re
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no cache files in the source tree
from web_browser import (ELEMENTS, engine_option, expect_accessible, fail, open_page, run_points,
                         wait_for)

arguments = sys.argv[1:]
engine = engine_option(arguments)
from_disk = arguments[0] == "--from-disk"
page = Path(arguments[from_disk])
table = arguments[1 + from_disk:]

# Where only the plot draws, and the controls' places at 96 dpi, as the window describes them.
PLOT_AREA = os.environ["TAVENDOR_PLOT_AREA"]
description = json.loads((page.resolve().parent / "window" / "main_window.json").read_text())
control = {c["Name"]: (c["Left"], c["Top"], c["Width"], c["Height"])
           for c in description["Controls"]}


def plot_area(picture, pbm, area=PLOT_AREA):
    """The part of the picture where only the plot draws."""
    subprocess.run(["convert", picture, "-crop", area, "+repage", "-colorspace", "Gray",
                    "-threshold", "25%", pbm], check=True)


def lit(picture, *operations):
    """How many pixels of the picture the ImageMagick operations leave white."""
    result = subprocess.run(["convert", picture, *operations, "-format", "%[fx:mean*w*h]",
                             "info:"], capture_output=True, text=True, check=True)
    return int(float(result.stdout))


def expect_plot(session, area, where=""):
    """Waits until the page's plot in area equals tavendor-table's for 45 degrees, 50 m/s."""
    work = session.work
    subprocess.run([*table, "--png", str(work / "table.png"), "45", "50"], check=True)
    plot_area(work / "table.png", work / "table.pbm", area)

    def plot_matches():
        plot_area(session.shot("page.png"), work / "page.pbm", area)
        return differing(work / "page.pbm", work / "table.pbm") == 0

    if not wait_for(60, plot_matches):
        fail(f"{where}the plot differs from tavendor-table --png in "
             f"{differing(work / 'page.pbm', work / 'table.pbm')} pixels")


def differing(first, second):
    result = subprocess.run(["compare", "-metric", "AE", first, second, "null:"],
                            capture_output=True, text=True, check=False)
    return int(float(result.stderr.split()[0]))


# A browser without WebGL gets a German line instead of the window.
with open_page(page, from_disk, engine, webgl=False, window=False) as (session, _):
    expected = "Dieser Browser kann Tavendor nicht anzeigen: Ihm fehlt WebGL."
    if session.status() != expected or session.running():
        fail(f"without WebGL the page says {session.status()!r}")

# Notes each time the page makes an element inert while the focus is outside every modal box:
# a browser may drop the focused element with the window behind the box, and the box's own
# announcement with it.
WATCH_INERT = b"""<script>
  window.inertTooEarly = [];
  const inert = Object.getOwnPropertyDescriptor(HTMLElement.prototype, "inert");
  if (inert) {
    Object.defineProperty(HTMLElement.prototype, "inert", {
      get() { return inert.get.call(this); },
      set(value) {
        if (value && !inert.get.call(this) &&
            !document.activeElement?.closest("[aria-modal=true]"))
          window.inertTooEarly.push(document.activeElement?.outerHTML ?? "nothing");
        inert.set.call(this, value);
      },
    });
  }
</script>"""


def expect_box_heard(session):
    """The error box as a screen reader meets it: one modal dialog, named by the program's title
    and described by its message, the focus on its OK, which Tab keeps there, and the window
    behind it inert only once the focus was in the box."""
    def box():
        return session.script("""
            const boxes = document.querySelectorAll("#" + arguments[0] + " [aria-modal=true]");
            const box = boxes[0];
            const focused = document.activeElement;
            const described = box && document.getElementById(box.getAttribute("aria-describedby"));
            return box && {count: boxes.length, role: box.getAttribute("role"),
                name: box.getAttribute("aria-label"), description: described?.textContent,
                focus: box.contains(focused) ? focused.textContent : null,
                behind: Array.from(box.parentNode.children, (frame) =>
                    frame !== box && frame.getAttribute("aria-modal") === null && !frame.hidden ?
                        frame.inert : null).filter((inert) => inert !== null),
                tooEarly: window.inertTooEarly};""", ELEMENTS["mirror"])

    expected = {"count": 1, "role": "dialog", "name": "tavendor",
                "description": "Gleitkommadivision durch Null.", "focus": "OK", "behind": [True],
                "tooEarly": []}
    if not wait_for(30, lambda: box() == expected):
        fail(f"the error box as a screen reader meets it: {box()}, not {expected}")
    session.keys("Tab")
    if not wait_for(30, lambda: box() == expected):
        fail(f"Tab took the focus out of the error box: {box()}")


with open_page(page, from_disk, engine, watch_loading=True, head_script=WATCH_INERT) as (session,
                                                                                      seconds):
    work, keys, shot = session.work, session.keys, session.shot
    print(f"{engine}: page shown after {seconds:.1f} s")
    if session.title() != "Tavendor":
        fail(f"title {session.title()!r}")
    if session.script("return document.documentElement.lang") != "de":
        fail("the page is not German")
    if not session.script("return document.querySelector('meta[name=description]')?.content"):
        fail("the page has no description for search engines and link previews")
    # Served, the page counts what has arrived; from disk, the program is there at once.
    if not from_disk:
        lines = session.status_lines()
        print("While loading:", " | ".join(lines))
        if not any(line.endswith(" %") for line in lines):
            fail(f"no progress while loading: {lines}")
    if session.status() != "Tavendor ist geladen.":
        fail(f"the page shows the window and says {session.status()!r}")
    expect_accessible(session, "after loading")

    def red_pixels():
        """The error box's icon is the only red on the page."""
        return lit(shot("box.png"), "-fx", "r>0.8&&g<0.3&&b<0.3?1:0")

    def ok_middle():
        """The middle of the box's OK, where the page's element for it lies over it."""
        return session.script("""
            const ok = Array.from(document.querySelectorAll("#" + arguments[0] + " button"))
                .find((button) => button.textContent === "OK");
            const r = ok && ok.getBoundingClientRect();
            return r ? [r.left + r.width / 2, r.top + r.height / 2] : null;""",
                              ELEMENTS["mirror"])

    # Start with both scroll bars at 0: the box for speed 0. Tapped on a touch screen in the
    # middle of Start, then Enter closes the box; clicked with the mouse, then a click on OK;
    # by Enter, then Enter.
    left, top, width, height = control["Button1"]
    for press in ("tap", "click", "Enter"):
        if press == "Enter":
            keys("Enter")
        else:
            getattr(session, press)(left + width // 2, top + height // 2)
        if not wait_for(30, lambda: red_pixels() > 50):
            fail(f"no error box for speed 0 after a {press} on Start")
        if press == "tap":
            expect_accessible(session, "with the error box open")
        if press == "Enter":
            expect_box_heard(session)
        closing = "a click on OK" if press == "click" else "Enter"
        if press == "click":
            if not wait_for(30, lambda: ok_middle() is not None):
                fail("the box's OK has no element on the page")
            session.click(*ok_middle())
        else:
            keys("Enter")
        if not wait_for(30, lambda: red_pixels() == 0):
            fail(f"the error box did not close on {closing}")

    # The keyboard works on: angle 45, speed 50, Start.
    session.set_by_keys(45, 50)
    session.watch_runs()
    keys("Enter")
    expect_plot(session, PLOT_AREA)

    # What the run came to reaches screen readers through the page's polite live region.
    if not wait_for(30, lambda: session.heard("Wurf unter 45 Grad mit 50 m/s: ")):
        fail("no live region says what the run came to")
    expect_accessible(session, "after a run")
    # Each point but the one below the ground waits 16 ms by the tick counter, whose whole
    # milliseconds start up to one before the key.
    points = run_points(table, 45, 50)
    took = session.run_time()
    if took < (points - 1) * 16 - 1:
        fail(f"the run of {points} points took {took:.0f} ms, less than 16 ms a wait")

    # Start twice: the second run begins inside the first, ends first, and then the first goes
    # on to its end. Both draw the same path; a line joins the second's end to the first's next
    # point, and nothing is lost.
    keys("Enter", "Enter")

    def settled():
        """The same picture twice, with the whole path and a join."""
        before = work / "before.pbm"
        if (work / "nested.pbm").exists():
            (work / "nested.pbm").replace(before)
        plot_area(shot("nested.png"), work / "nested.pbm")
        subprocess.run(["convert", work / "table.pbm", work / "nested.pbm", "-compose",
                        "lighten", "-composite", work / "covered.pbm"], check=True)
        return before.exists() and \
            differing(work / "covered.pbm", work / "table.pbm") == 0 and \
            differing(work / "nested.pbm", work / "table.pbm") > 0 and \
            differing(work / "nested.pbm", before) == 0

    if not wait_for(60, settled):
        fail("Start pressed during a run: the runs did not both end with the path and a join")
    if not session.running():
        fail("the page stopped after Start was pressed during a run")

    # The browser takes the page's WebGL away, as on a reset of its graphics: a German line
    # instead of a white page, and once the browser allows a new one, the page starts anew.
    lose = """
        const context = document.getElementById(arguments[0]).getContext("webgl2") ||
            document.getElementById(arguments[0]).getContext("webgl");
        window.contextLoss = window.contextLoss || context.getExtension("WEBGL_lose_context");
        window.contextLoss[arguments[1]]();"""
    session.script(lose, ELEMENTS["screen"], "loseContext")
    expected = ("Die Grafik des Browsers ist ausgefallen. Tavendor startet neu, sobald sie "
                "wieder bereit ist.")
    if not wait_for(30, lambda: session.status() == expected and not session.running()):
        fail(f"after the loss of WebGL the page says {session.status()!r}")
    session.script(lose, ELEMENTS["screen"], "restoreContext")
    if not wait_for(120, session.running):
        fail(f"WebGL back, the page did not start anew: {session.status()!r}")
    session.set_by_keys(45, 50)
    keys("Enter")
    if not wait_for(30, lambda: session.heard("Wurf unter 45 Grad mit 50 m/s: ")):
        fail("started anew after the loss of WebGL, a run does not end")

    # A page narrower than the right edge of the angle's scroll bar and lower than the bottom
    # of Start: the window shows scroll bars of its own, as on the desktop. They
    # cover a strip above the bottom edge right of Start, and one left of the right edge above
    # the scroll bars, where the page is otherwise the window's background.
    def scroll_bar_pixels(name):
        width, height = session.script("return [innerWidth, innerHeight]")
        picture = shot(name)
        corner = subprocess.run(["convert", picture, "-format", "%[pixel:p{4,4}]", "info:"],
                                capture_output=True, text=True, check=True).stdout
        return (width, height), [
            lit(picture, "-crop", strip, "+repage", "-fill", "black", "-opaque", corner,
                "-fill", "white", "+opaque", "black")
            for strip in (f"70x5+100+{height - 8}", f"5x18+{width - 8}+2")]

    size, counts = scroll_bar_pixels("large.png")
    if counts != [0, 0]:
        fail(f"scroll bars on a page of {size}: {counts} pixels")
    try:
        session.resize(300, 90)
    except NotImplementedError as reason:
        print(f"{engine}: the window's own scroll bars not checked: {reason}")
    else:
        if not wait_for(30, lambda: min(scroll_bar_pixels("small.png")[1]) > 40):
            size, counts = scroll_bar_pixels("small.png")
            fail(f"no scroll bars of the window's own on a page of {size}: {counts} pixels")
        size, _ = scroll_bar_pixels("small.png")
        left, _, width, _ = control["ScrollBar1"]
        _, top, _, height = control["Button1"]
        if size[0] >= left + width or size[1] >= top + height:
            fail(f"the page did not get small enough: {size}")

def expect_doubled(session, where):
    """As on a desktop at 192 dpi: the text twice as high and drawn in the screen's own pixels,
    the controls grown with it, and the plot one screen pixel per metre, the same as at 96 dpi
    below the grown controls, after Enter (on a scroll bar at 45 and 50)."""
    work = session.work
    session.keys("Enter")
    # Below the grown controls: Start's bottom edge at twice its place.
    width, height, x, y = map(int, re.fullmatch(r"(\d+)x(\d+)\+(\d+)\+(\d+)", PLOT_AREA).groups())
    _, top, _, start_height = control["Button1"]
    below = 2 * (top + start_height) + 2
    expect_plot(session, f"{width}x{y + height - below}+{x}+{below}", where)
    # "Abwurfwinkel" at twice its place and height: dark text, and not pixels of the page's size
    # blown up, which a copy shrunk to half and blown up again would equal.
    label = work / "label.png"
    left, top, width, height = control["Label1"]
    subprocess.run(["convert", work / "page.png", "-crop",
                    f"{2 * width + 4}x{2 * height}+{2 * left}+{2 * top}", "+repage", label],
                   check=True)
    dark = lit(label, "-colorspace", "Gray", "-threshold", "50%", "-negate")
    if dark < 150:
        fail(f"{where}the angle's label is not at twice its place and size: {dark} dark pixels")
    subprocess.run(["convert", label, "-sample", "50%", "-sample", "200%", work / "blown.png"],
                   check=True)
    if differing(label, work / "blown.png") == 0:
        fail(f"{where}the labels are drawn in the page's pixels and blown up")


# A screen with two pixels to one of the page's, 192 dpi.
with open_page(page, from_disk, engine, ratio=2) as (session, _):
    session.set_by_keys(45, 50)
    expect_doubled(session, "at 192 dpi ")

# The same ratio reached while the page runs (a zoom, or the window moved to a finer screen), in
# the middle of a run: the run goes on to its end, and the canvas takes the screen's pixels.
def ratio_changed_in_a_run(session):
    session.set_by_keys(45, 50)
    session.keys("Enter")
    try:
        session.resize(1024, 768, 2)
    except NotImplementedError as reason:
        print(f"{engine}: a change of the ratio not checked: {reason}")
        return
    if not wait_for(30, lambda: session.heard("Wurf unter 45 Grad mit 50 m/s: ")):
        fail("the run did not end after the ratio changed")
    def canvas():
        return session.script(
            "const c = document.getElementById(arguments[0]); return [c.width, c.clientWidth]",
            ELEMENTS["screen"])

    if not wait_for(30, lambda: canvas()[0] == 2 * canvas()[1]):
        fail(f"after the ratio changed, the canvas has {canvas()[0]} pixels for {canvas()[1]}")
    expect_doubled(session, "after the ratio changed ")


with open_page(page, from_disk, engine) as (session, _):
    ratio_changed_in_a_run(session)
print(f"Web page test passed in {engine}")
