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
German, and the page started anew once the browser gives it back; a viewport that allows zoom
and pinch; on a view smaller than the window, the page scrolled to the rest of it. Then at each
ratio of screen pixels to the page's (2 in every engine; 1.25, 1.5 and 3 besides in Chromium):
the window as designed in page pixels (the canvas in screen pixels, the mirror's elements over
the controls), the error box as at 1 and closed by a click on OK, the path a square of screen
pixels of one colour for each of tavendor-table --png's, the labels drawn in screen pixels; the
same after a zoom in the middle of a run and after one while idle; and in Chromium on a phone's
and a tablet's screen, upright and across: the whole window in the first view, scaled only where
the screen is too small for it.

Usage: TAVENDOR_PLOT_AREA=WxH+X+Y TAVENDOR_NODE_MODULES=DIR web_page_test.py [--browser ENGINE]
       [--from-disk] PAGE TABLE_COMMAND...
(CTest passes the plot's area and axe-core's folder on; the controls' places come from the window's description in
the build folder beside PAGE.)
"""
import json
import math
import os
import re
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no cache files in the source tree
from web_browser import (ELEMENTS, HEIGHT, WIDTH, differing, engine_option, expect_accessible,
                         fail, open_page, plot_area, plot_differs, run_points, wait_for)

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
# What of the window the page keeps in view, in page pixels.
WINDOW = (610, 450)
# Chromium is the one engine whose ratio the test sets freely; WebKit's comes from GTK's scale.
RATIOS = {"chromium": (1.25, 1.5, 2, 3)}.get(engine, (2,))
BOX_RATIOS = (1.5, 2, 3)


def lit(picture, *operations):
    """How many pixels of the picture the ImageMagick operations leave white."""
    result = subprocess.run(["convert", picture, *operations, "-format", "%[fx:mean*w*h]",
                             "info:"], capture_output=True, text=True, check=True)
    return int(float(result.stdout))


def expect_plot(session, area, where=""):
    """Waits until the page's plot in area equals tavendor-table's for 45 degrees, 50 m/s."""
    wrong = plot_differs(session, table, area)
    if wrong:
        fail(f"{where}the plot differs from tavendor-table --png in {wrong} pixels")


def on_screen(value, ratio):
    """The first screen pixel of a page pixel's: that whose centre lies inside it."""
    return math.ceil(value * ratio - 0.5)


def area_numbers(area):
    return map(int, re.fullmatch(r"(\d+)x(\d+)\+(\d+)\+(\d+)", area).groups())


def gray_area(picture, area, ratio=1):
    """The screen pixels of the page's area in the picture, black 0 and lighter 255, a row
    after another, and how many there are in a row."""
    width, height, x, y = area_numbers(area)
    left, top = on_screen(x, ratio), on_screen(y, ratio)
    across = on_screen(x + width, ratio) - left
    down = on_screen(y + height, ratio) - top
    pixels = subprocess.run(["convert", picture, "-crop", f"{across}x{down}+{left}+{top}",
                             "+repage", "-colorspace", "Gray", "-threshold", "25%", "-depth", "8",
                             "gray:-"], capture_output=True, check=True).stdout
    if len(pixels) != across * down:
        fail(f"the picture does not hold the page's {area} at a ratio of {ratio}")
    return pixels, across


def folded(picture, ratio, area=PLOT_AREA):
    """The page's area in a picture at ratio screen pixels to a page pixel, one value a page
    pixel (that of its first screen pixel), and how many page pixels' screen pixels are not all
    of that value."""
    width, height, x, y = area_numbers(area)
    pixels, across = gray_area(picture, area, ratio)
    starts = [[on_screen(start + i, ratio) - on_screen(start, ratio) for i in range(count + 1)]
              for start, count in ((x, width), (y, height))]
    page = bytearray()
    mixed = 0
    for row in range(height):
        top, bottom = starts[1][row], starts[1][row + 1]
        for column in range(width):
            left, right = starts[0][column], starts[0][column + 1]
            value = pixels[top * across + left]
            page.append(value)
            if any(pixels[line * across + left:line * across + right].count(value) != right - left
                   for line in range(top, bottom)):
                mixed += 1
    return bytes(page), mixed


def grey(picture, area, ratio):
    """How many screen pixels of the page's area in the picture are grey, between a quarter and
    three quarters of white, as a blurred or blended plot would have them."""
    width, height, x, y = area_numbers(area)
    left, top = on_screen(x, ratio), on_screen(y, ratio)
    crop = ["-crop", f"{on_screen(x + width, ratio) - left}x{on_screen(y + height, ratio) - top}+"
            f"{left}+{top}", "+repage", "-colorspace", "Gray", "-threshold"]
    return lit(picture, *crop, "25%") - lit(picture, *crop, "75%")


def expect_folded_plot(session, ratio, where, whole=True, area=PLOT_AREA, seams=0):
    """Waits until the page's plot at ratio equals tavendor-table's for 45 degrees, 50 m/s (or
    with whole=False, has no black pixel that it lacks), with no grey, each of its pixels a
    square of screen pixels of one colour but where the browser's tiles meet (up to seams of
    them)."""
    work = session.work
    subprocess.run([*table, "--png", str(work / "table.png"), "45", "50"], check=True)
    expected, _ = gray_area(work / "table.png", area)
    found = {}

    def plot_matches():
        picture = session.shot("page.png")
        found["page"], found["mixed"] = folded(picture, ratio, area)
        found["wrong"] = sum(a != b and (whole or a == 0)
                             for a, b in zip(found["page"], expected))
        found["grey"] = grey(picture, area, ratio)
        return found["wrong"] == 0 and found["mixed"] <= seams and found["grey"] == 0

    if not wait_for(60, plot_matches):
        fail(f"{where}the plot differs from tavendor-table --png in {found['wrong']} pixels, "
             f"{found['mixed']} of its pixels are not of one colour on the screen, and "
             f"{found['grey']} screen pixels are grey")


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
        plot_area(shot("nested.png"), work / "nested.pbm", PLOT_AREA)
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

    # Zoom and pinch allowed: nothing in the viewport forbids them, and on the canvas one
    # finger drives the window while two pan and pinch the page.
    viewport, touch = session.script("""
        return [document.querySelector('meta[name="viewport"]').content,
                getComputedStyle(document.getElementById(arguments[0])).touchAction];""",
                                     ELEMENTS["screen"])
    if re.search(r"user-scalable\s*=\s*(0|no)|maximum-scale", viewport) or touch != "pinch-zoom":
        fail(f"zoom is not allowed: viewport {viewport!r}, touch-action {touch!r}")

    # A view smaller than the window, as a zoomed page on a desktop: the window keeps its size,
    # and the page scrolls to the rest of it.
    try:
        session.resize(400, 300)
    except NotImplementedError as reason:
        print(f"{engine}: a page smaller than the window not checked: {reason}")
    else:
        def scrolled():
            return session.script("""
                const canvas = document.getElementById(arguments[0]);
                scrollTo(10000, 10000);
                const view = document.documentElement;
                return [canvas.clientWidth, canvas.clientHeight, scrollX + view.clientWidth,
                        scrollY + view.clientHeight];""", ELEMENTS["screen"])

        if not wait_for(30, lambda: scrolled() == [*WINDOW, *WINDOW]):
            fail(f"a page of 400 × 300: the window and what scrolls into view: {scrolled()}")


def qt_ratio(session):
    """The ratio of screen pixels to a page pixel that Qt paints at: the device-pixel ratio, less
    where the browser shows the page scaled down."""
    return session.script("""
        const scale = window.visualViewport ? visualViewport.scale : 1;
        return Math.min(devicePixelRatio * scale, devicePixelRatio);""")


def expect_designed(session, where):
    """The window as designed in page pixels: the canvas its size in page pixels times the ratio
    in screen pixels, and the mirror's elements at the controls' places. Returns the ratio."""
    def places():
        return session.script("""
            const canvas = document.getElementById(arguments[0]);
            const mirror = document.getElementById(arguments[1]);
            const rect = (element) => {
                const r = element.getBoundingClientRect();
                return [r.left + scrollX, r.top + scrollY, r.width, r.height];
            };
            return {
                canvas: [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight],
                Button1: Array.from(mirror.querySelectorAll("button"))
                    .filter((b) => b.textContent === "Start").map(rect)[0],
                sliders: Array.from(mirror.querySelectorAll("input[type=range]")).map(rect),
            };""", ELEMENTS["screen"], ELEMENTS["mirror"])

    def as_designed():
        found, ratio = places(), qt_ratio(session)
        width, height, css_width, css_height = found["canvas"]
        return (abs(width - css_width * ratio) < 1 and abs(height - css_height * ratio) < 1
                and found["Button1"] == list(control["Button1"])
                and found["sliders"] == [list(control["ScrollBar1"]), list(control["ScrollBar2"])])

    if not wait_for(30, as_designed):
        fail(f"{where}not as designed at a ratio of {qt_ratio(session)}: {places()}, the "
             f"controls at {control['Button1']}, {control['ScrollBar1']}, "
             f"{control['ScrollBar2']}")
    return qt_ratio(session)


def expect_sharp_label(session, ratio, where):
    """"Abwurfwinkel" at its place, drawn in screen pixels: dark text, and at a ratio of 2 or
    more not page pixels blown up, which a copy shrunk and blown up again would equal."""
    work = session.work
    left, top, width, height = control["Label1"]
    label = work / "label.png"
    subprocess.run(["convert", session.shot("label-page.png"), "-crop",
                    f"{round(width * ratio)}x{round(height * ratio)}+{round(left * ratio)}+"
                    f"{round(top * ratio)}", "+repage", label], check=True)
    dark = lit(label, "-colorspace", "Gray", "-threshold", "50%", "-negate")
    if dark < width * height * ratio * ratio / 10:
        fail(f"{where}the angle's label is not at its place: {dark} dark pixels")
    if ratio >= 2:
        whole = math.floor(ratio)
        subprocess.run(["convert", label, "-sample", f"{100 / whole}%", "-sample",
                        f"{whole * 100}%", work / "blown.png"], check=True)
        if differing(label, work / "blown.png") == 0:
            fail(f"{where}the labels are drawn in page pixels and blown up")


def ok_rect(session):
    """Where the error box's OK is on the page, by the element that mirrors it, or None."""
    return session.script("""
        const ok = Array.from(document.querySelectorAll("#" + arguments[0] + " button"))
            .find((button) => button.textContent === "OK");
        const r = ok && ok.getBoundingClientRect();
        return r ? [r.left, r.top, r.width, r.height] : null;""", ELEMENTS["mirror"])


def box_closed_by_ok(session, where, expected):
    """The error box for speed 0 (both scroll bars at 0) by Enter, drawn as at a ratio of 1, and
    closed by a mouse click on OK."""
    session.keys("Enter")
    if not wait_for(30, lambda: ok_rect(session) is not None):
        fail(f"{where}no error box for speed 0")
    if ok_rect(session) != expected:
        fail(f"{where}the box's OK at {ok_rect(session)}, not {expected} as at a ratio of 1")
    session.click(expected[0] + expected[2] / 2, expected[1] + expected[3] / 2)
    if not wait_for(30, lambda: ok_rect(session) is None):
        fail(f"{where}the error box did not close on a click on OK")


def the_box_at_one():
    """Where the error box's OK is at a ratio of 1."""
    with open_page(page, from_disk, engine) as (session, _):
        session.keys("Enter")
        if not wait_for(30, lambda: ok_rect(session) is not None):
            fail("no error box for speed 0")
        return ok_rect(session)


# The black pixels on the canvas that the window's own layer puts over Qt's, if there is one.
LAYER_INK = """
    const layer = document.querySelector("#" + arguments[0] + " + canvas");
    if (!layer)
        return null;
    const { data } = layer.getContext("2d").getImageData(0, 0, layer.width, layer.height);
    let ink = 0;
    for (let at = 0; at < data.length; at += 4)
        ink += data[at + 3] === 255 && data[at] + data[at + 1] + data[at + 2] === 0;
    return ink;"""
SHOW_LAYER = """
    document.querySelector("#" + arguments[0] + " + canvas").style.display = arguments[1];"""


def whole_run(session, ratio, where, area=PLOT_AREA, seams=0):
    """45 degrees, 50 m/s by the keys: the path as tavendor-table draws it, the labels sharp. At a
    whole ratio the steps put it on the page's own layer; a new speed, whose label is repainted,
    hands it to Qt's window, which then shows it without the layer too."""
    session.set_by_keys(45, 50)
    session.keys("Enter")
    expect_folded_plot(session, ratio, where, area=area, seams=seams)
    expect_sharp_label(session, ratio, where)
    if ratio != int(ratio):
        return
    if not session.script(LAYER_INK, ELEMENTS["screen"]):
        fail(f"{where}the steps did not put the path on the page's own layer")
    session.keys("ArrowLeft")
    session.script(SHOW_LAYER, ELEMENTS["screen"], "none")
    expect_folded_plot(session, ratio, f"{where}without the page's own layer after a new speed: ",
                       area=area, seams=seams)
    session.script(SHOW_LAYER, ELEMENTS["screen"], "block")


# The window at every ratio of screen pixels to the page's: as designed in page pixels, the box
# as at 1 where the ratio is one that the box is checked at, the path in squares of screen pixels.
if not from_disk:
    ok_at_one = the_box_at_one()
    for ratio in RATIOS:
        with open_page(page, from_disk, engine, ratio=ratio) as (session, _):
            where = f"at a ratio of {ratio}: "
            expect_designed(session, where)
            if ratio in BOX_RATIOS:
                box_closed_by_ok(session, where, ok_at_one)
                session.reload()
                if not wait_for(120, session.running):
                    fail(f"{where}the page did not load again")
            whole_run(session, ratio, where)
    print(f"{engine}: the window as designed at ratios {', '.join(map(str, RATIOS))}")


# The page zoomed to 2 at WIDTH × HEIGHT page pixels, WHEN as the failures tell it: the start of
# their words, or None (and a line that says so) where the browser cannot zoom a running page.
def zoomed(session, width, height, when):
    try:
        session.resize(width, height, 2)
    except NotImplementedError as reason:
        print(f"{engine}: a zoom {when} not checked: {reason}")
        return None
    return f"after a zoom to {width} × {height} at 2 {when}: "


# A zoom in the middle of a run (the page keeps its size in the browser's window, so its size
# in page pixels changes with the ratio; a window moved to a finer screen keeps it): the run goes
# on to its end and its sentence, the window is repainted whole at the new ratio (what the run
# drew before is lost, as in any repaint) and as designed, and the next run draws the whole path.
def zoomed_in_a_run(session, width, height):
    session.set_by_keys(45, 50)
    session.watch_runs()
    session.keys("Enter")
    if not (where := zoomed(session, width, height, "in a run")):
        return
    if not wait_for(30, lambda: session.heard("Wurf unter 45 Grad mit 50 m/s: ")):
        fail(f"{where}the run did not end")
    ratio = expect_designed(session, where)
    if ratio != 2:
        fail(f"{where}Qt paints at a ratio of {ratio}")
    expect_folded_plot(session, ratio, where, whole=False)
    session.keys("Enter")
    expect_folded_plot(session, ratio, where)
    expect_sharp_label(session, ratio, where)


# And one while the page is idle, after a run: the whole window at the new ratio at once, the
# path gone with the repaint, no part of the window left at the old ratio.
def zoomed_while_idle(session, width, height):
    session.set_by_keys(45, 50)
    session.watch_runs()
    session.run_by_enter()
    if not (where := zoomed(session, width, height, "while idle")):
        return
    ratio = expect_designed(session, where)
    if not wait_for(30, lambda: 0 not in folded(session.shot("idle.png"), ratio)[0]):
        fail(f"{where}the plot's area is not repainted whole")
    expect_sharp_label(session, ratio, where)
    session.keys("Enter")
    expect_folded_plot(session, ratio, where)


with open_page(page, from_disk, engine) as (session, _):
    zoomed_in_a_run(session, WIDTH, HEIGHT)
if not from_disk:
    with open_page(page, from_disk, engine) as (session, _):
        zoomed_while_idle(session, 700, 500)


def touch(session, kind, *points):
    """Fingers on the screen, at points of the page (in the first view)."""
    session.browser.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [
        {"x": x, "y": y, "id": index} for index, (x, y) in enumerate(points)]})


def one_finger(session, where):
    """On a touch screen one finger drags a scroll bar and taps Start (the error box for speed 0,
    closed by Enter); the page starts anew after it."""
    def finger(kind, *points):
        touch(session, kind, *points)

    def angle():
        return session.script(
            "return document.querySelector('#' + arguments[0] + ' input[type=range]').value",
            ELEMENTS["mirror"])

    left, top, width, height = control["ScrollBar1"]
    # From the thumb, beside the arrow at the left end, half the bar to the right.
    start = (left + height + 4, top + height / 2)
    finger("touchStart", start)
    for step in range(1, 11):
        finger("touchMove", (start[0] + step * width / 20, start[1]))
    finger("touchEnd")
    if not wait_for(30, lambda: int(angle()) > 20):
        fail(f"{where}a finger's drag on the angle's scroll bar left it at {angle()}")
    session.reload()
    if not wait_for(120, session.running):
        fail(f"{where}the page did not load again")
    left, top, width, height = control["Button1"]
    finger("touchStart", (left + width / 2, top + height / 2))
    finger("touchEnd")
    if not wait_for(30, lambda: ok_rect(session) is not None):
        fail(f"{where}a tap on Start shows no error box for speed 0")
    session.keys("Enter")
    if not wait_for(30, lambda: ok_rect(session) is None):
        fail(f"{where}the error box did not close on Enter")
    session.reload()
    if not wait_for(120, session.running):
        fail(f"{where}the page did not load again")


def pinch(session, scale, where):
    """Two fingers spread apart enlarge the page, which Qt then paints at the screen's ratio,
    the window as designed."""
    touch(session, "touchStart", (280, 300), (320, 300))
    for step in range(1, 27):
        touch(session, "touchMove", (280 - step * 10, 300), (320 + step * 10, 300))
    touch(session, "touchEnd")
    if not wait_for(30, lambda: session.script("return visualViewport.scale") > 1.2 * scale):
        fail(f"{where}two fingers spread apart did not enlarge the page")
    expect_designed(session, f"{where}after a pinch: ")


# Phones and tablets, upright and across, as Chromium's device emulation shows them: the page's
# first view holds the whole window, scaled by the browser only where the screen is too small
# for it; the window as designed, and the path in squares of the screen's pixels.
DEVICES = {"phone upright": (390, 844, 3), "phone across": (844, 390, 3),
           "tablet upright": (768, 1024, 2), "tablet across": (1024, 768, 2)}
if engine == "chromium" and not from_disk:
    for name, device in DEVICES.items():
        with open_page(page, from_disk, engine, device=device) as (session, _):
            where = f"on a {name} ({device[0]} × {device[1]} at {device[2]}): "
            view = session.script("""
                const v = visualViewport;
                return [v.pageLeft, v.pageTop, v.width, v.height, v.scale];""")
            left, top, width, height, scale = view
            if left != 0 or top != 0 or width < WINDOW[0] or height < WINDOW[1] - 0.5:
                fail(f"{where}the first view {view} does not hold the whole window")
            large = device[0] >= WINDOW[0] and device[1] >= WINDOW[1]
            if large != (scale == 1):
                fail(f"{where}the page is shown at a scale of {scale}")
            ratio = expect_designed(session, where)
            if name == "phone upright":
                one_finger(session, where)
            # The plot's area as far as the window reaches on a phone. A page that the browser
            # shows scaled goes to the screen in its tiles, which at a scale of no whole ratio
            # meet a screen pixel off here and there (and blend a few per cent at edges).
            width, height, x, y = area_numbers(PLOT_AREA)
            whole_run(session, ratio, where, f"{WINDOW[0] - x}x{WINDOW[1] - y}+{x}+{y}",
                      seams=0 if large else 16)
            if name == "phone upright":
                pinch(session, scale, where)
    print(f"{engine}: the whole window in view on {', '.join(DEVICES)}")


print(f"Web page test passed in {engine}")
