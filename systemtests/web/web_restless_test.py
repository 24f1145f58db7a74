#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page in Chromium under a restless pupil's hands, one fault at a time: presses on the
window beneath an open error box, again and again, with the mouse, a finger and a pen, leave no
exception and nothing on the program's stack, and the box then closes by a click on OK, Enter
and a tap, and the window draws as before, 45 degrees and 50 m/s pixel for pixel as
tavendor-table --png; resizes and zooms with the box open keep the program and the box, which
stays centred over the window and answers the mouse; right clicks and long presses on every
control, the window, the box and the window's own scroll bars open no menu and leave the
keyboard working.

Usage: TAVENDOR_PLOT_AREA=WxH+X+Y web_restless_test.py [--box-mouse-ratios R,...] PAGE
       TABLE_COMMAND...
--box-mouse-ratios: the ratios (screen pixels to a page pixel) at which the box is checked to
be centred and to answer the mouse (1 unless told); at the others, only that the program and
the box are kept.
"""
import json
import os
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no cache files in the source tree
from web_browser import ELEMENTS, fail, open_page, plot_differs, wait_for
from web_watch import WATCH, Hands, box_centred, drawn

arguments = sys.argv[1:]
box_mouse_ratios = [1.0]
if arguments[0] == "--box-mouse-ratios":
    box_mouse_ratios = [float(r) for r in arguments[1].split(",")]
    del arguments[:2]
page = Path(arguments[0])
table = arguments[1:]
PLOT_AREA = os.environ["TAVENDOR_PLOT_AREA"]
description = json.loads((page.resolve().parent / "window" / "main_window.json").read_text())
control = {c["Name"]: (c["Left"], c["Top"], c["Width"], c["Height"])
           for c in description["Controls"]}


def middle(name):
    left, top, width, height = control[name]
    return left + width / 2, top + height / 2


class Page:
    def __init__(self, session):
        self.session = session
        self.hands = Hands(session)
        self.stack = self.state()["stack"]

    def state(self):
        return self.hands.state()

    def healthy(self, after):
        """No exception so far, the program's stack where it was, the window shown."""
        state = self.state()
        if state["watch"]["errors"]:
            fail(f"after {after}: {state['watch']['errors'][:3]}")
        if state["stack"] != self.stack:
            fail(f"after {after}: the program's stack moved from {self.stack} to "
                 f"{state['stack']}")
        if not state["shown"]:
            fail(f"after {after}: the page shows no window: {state['status']!r}")
        return state

    def open_box(self):
        """Enter at speed 0: the box for it."""
        self.hands.key("Enter")
        if not wait_for(30, lambda: self.state()["box"]):
            fail("no error box after Enter at speed 0")

    def close_box(self, how):
        hands = self.hands
        if how == "Enter":
            hands.key("Enter")
        else:
            # The box's element lies over it once the mirror has followed the box.
            if not wait_for(10, lambda: self.state()["ok"]):
                fail("the box's OK has no element on the page")
            x, y = self.state()["ok"]
            {"click": hands.press, "tap": hands.tap}[how](x, y)
        if not wait_for(30, lambda: not self.state()["box"]):
            fail(f"the box does not close by {how} on OK")

    def keys_work(self, after):
        """A key still moves a scroll bar: Tab to one, then Right or Left."""
        hands = self.hands
        if not hands.to_scroll_bar():
            fail(f"after {after}: Tab reaches no scroll bar; the focus is on "
                 f"{self.state()['active']}")
        name, value, maximum = self.state()["slider"]
        hands.key("ArrowLeft" if value == maximum else "ArrowRight")
        if not wait_for(10, lambda: self.state()["slider"][1] != value):
            fail(f"after {after}: a key does not move the scroll bar {name!r}")
        hands.key("ArrowRight" if value == maximum else "ArrowLeft")

    def centred(self):
        """The box's middle over the window's, across; down, its title bar leaves it lower."""
        state = self.state()
        if not state["box"]:
            return False
        wx, wy, ww, wh = state["window"]
        bx, by, bw, bh = state["box"]
        if bw > ww or bh > wh:
            return bx >= wx and by >= wy
        return box_centred(state)


with open_page(page, head_script=WATCH) as (session, _):
    on = Page(session)
    hands = on.hands
    # Beside the box: the window's empty middle, its corners, Start, a scroll bar's thumb.
    beside = [(700, 500), (5, 5), (1000, 600), middle("Button1"), (190, 32), (500, 150)]
    for pointer, closing in (("mouse", "click"), ("touch", "Enter"), ("pen", "tap")):
        on.open_box()
        before = on.state()["box"]
        for round_ in range(3):
            for x, y in beside:
                if pointer == "touch":
                    hands.tap(x, y)
                else:
                    hands.press(x, y, pointer)
        state = on.healthy(f"{3 * len(beside)} presses by {pointer} beside the box")
        if state["box"] != before:
            fail(f"presses by {pointer} beside the box moved it: {before}, then {state['box']}")
        on.close_box(closing)
        on.healthy(f"the box closed by {closing}")
    print("Presses beside the box by mouse, finger and pen: no exception, the stack kept; the "
          "box closed by a click, Enter and a tap")

    # The window draws as before.
    session.set_by_keys(45, 50)
    hands.key("Enter")
    wrong = plot_differs(session, table, PLOT_AREA)
    if wrong:
        fail(f"after the presses beside the box the plot differs from tavendor-table --png in "
             f"{wrong} pixels")
    print("The window draws 45 degrees and 50 m/s as tavendor-table --png")
    # Back to speed 0 for the boxes below.
    hands.key("Home")

    # Resizes and zooms with the box open, the same ones that once ended the program first.
    on.open_box()
    for width, height, ratio in ((800, 600, 1), (1364, 924, 3), (320, 480, 1), (1600, 1000, 2),
                                 (1024, 768, 1.5), (500, 900, 1), (1024, 768, 1)):
        session.resize(width, height, ratio)
        where = f"a resize to {width} x {height} at {ratio} with the box open"
        if not wait_for(10, lambda: on.state()["page"] == [width, height, ratio]):
            fail(f"{where}: the page is {on.state()['page']}")
        if not wait_for(10, lambda: on.state()["box"]):
            fail(f"{where}: the box is gone")
        on.healthy(where)
        if ratio in box_mouse_ratios and not wait_for(10, on.centred):
            state = on.state()
            fail(f"{where}: the box at {state['box']} is not centred over the window at "
                 f"{state['window']}")
        if not wait_for(10, lambda: drawn(session.shot("resized.png"), ratio)):
            fail(f"{where}: the window is not drawn")
    on.close_box("click")
    on.healthy("the box closed by a click after the resizes")
    print("Resizes and zooms with the box open: the program and the box kept, the box centred, "
          "closed by a click on OK")

    # Right clicks and long presses everywhere: on the controls, the window, the box, and the
    # window's own scroll bars on a page too small for its controls. No menu opens, which would
    # be a window of its own in the mirror beside the window and the box, and the keys go on
    # working. (A long press on Start presses it.)
    def menus():
        return session.script("""
            return Array.from(document.getElementById(arguments[0]).children)
                .map((frame) => frame.getAttribute("role"))
                .filter((role) => role && role !== "region" && role !== "dialog");""",
                              ELEMENTS["mirror"])

    def rough(points, where):
        for x, y in points:
            hands.press(x, y, button="right")
            hands.touch("touchStart", x, y)
            # Longer than a long press takes in any browser.
            time.sleep(1.2)
            hands.touch("touchEnd")
        state = on.healthy(f"right clicks and long presses on {where}")
        if menus():
            fail(f"right clicks and long presses on {where} opened {menus()}")
        if any("WaitForMoreEvents" in line for line in state["watch"]["warnings"]):
            fail(f"right clicks and long presses on {where} made Qt wait in a loop of its own")
        return state

    controls = [middle(name) for name in ("Button1", "ScrollBar1", "ScrollBar2", "Label1")]
    rough(controls + [(600, 300)], "the controls and the window")
    if on.state()["box"]:
        on.close_box("Enter")
    on.keys_work("right clicks and long presses on the controls")
    hands.key("Home")
    on.open_box()
    state = on.state()
    bx, by, bw, bh = state["box"]
    # The message, and OK, which a long press presses.
    rough([(bx + bw / 2, by + 15), state["ok"]], "the box")
    if on.state()["box"]:
        on.close_box("Enter")
    session.resize(300, 90)
    if not wait_for(10, lambda: on.state()["page"][:2] == [300, 90]):
        fail("the page did not get small")
    rough([(150, 84), (294, 40)], "the window's own scroll bars")
    session.resize(1024, 768)
    if not wait_for(10, lambda: on.state()["page"][:2] == [1024, 768]):
        fail("the page did not get large again")
    on.keys_work("right clicks and long presses on the window's own scroll bars")
    print("Right clicks and long presses on the controls, the window, the box and the window's "
          "own scroll bars: no menu, the keys work")
print("Rough-use test of the page passed")
