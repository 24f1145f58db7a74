#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page as a screen reader gets it: Chromium's accessibility tree (what it hands to
screen readers) holds every control with its name, role, range and value, over the place where
it is drawn, also when the page scrolls, and the canvas no more; moving the reader's focus
moves the window's, keys and increments on a scroll bar change it as on the desktop, activating Start runs it, and the error
box is a modal dialog that takes the focus and closes on Enter. The box also answers the mouse
after a click on the window beneath it, and at two screen pixels per page pixel it is twice
as large, as the window is.

Usage: TAVENDOR_PLOT_AREA=WxH+X+Y web_screen_reader_test.py PAGE
(the controls' places come from the window's description in the build folder beside PAGE)
"""
import json
import os
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no cache files in the source tree
from web_browser import ELEMENTS, fail, open_page, wait_for

page = Path(sys.argv[1])
PLOT_AREA = os.environ["TAVENDOR_PLOT_AREA"]
description = json.loads((page.resolve().parent / "window" / "main_window.json").read_text())
control = {c["Name"]: (c["Left"], c["Top"], c["Width"], c["Height"])
           for c in description["Controls"]}
BOX_MESSAGE = "Gleitkommadivision durch Null."
SENTENCE = "Wurf unter 45 Grad mit 50 m/s: "


def find(session, role, name=None):
    """The nodes with the role (and name) that screen readers read."""
    return [node for node in session.accessible_nodes(ignored=False)
            if node["role"] == role and (name is None or node["name"] == name)]


def one(session, role, name):
    found = find(session, role, name)
    if len(found) != 1:
        fail(f"{len(found)} {role} nodes named {name!r}: {session.accessible_nodes(False)}")
    return found[0]


def element(browser, role, name):
    """The page's element that stands for the control, found as a screen reader finds it."""
    selector = {"slider": "input[aria-label='{0}']", "button": "button"}[role].format(name)
    found = [e for e in browser.find_elements("css selector", f"#{ELEMENTS['mirror']} {selector}")
             if role != "button" or e.text == name or e.get_attribute("textContent") == name]
    if len(found) != 1:
        fail(f"{len(found)} elements for the {role} {name!r}")
    return found[0]


def rect(browser, found):
    return browser.execute_script("""
        const r = arguments[0].getBoundingClientRect();
        return [r.left, r.top, r.width, r.height];""", found)


def activate(browser, found):
    """What a screen reader does to activate an element: a click on it, not on the screen."""
    browser.execute_script("arguments[0].click()", found)


def open_box(session):
    """Start at speed 0, activated as a screen reader does: the box for it."""
    browser = session.browser
    activate(browser, element(browser, "button", "Start"))
    if not wait_for(30, lambda: find(session, "dialog")):
        fail("no dialog after Start at speed 0")
    box = find(session, "dialog")[0]
    if box["description"] != BOX_MESSAGE or not box.get("modal"):
        fail(f"the box is not a modal dialog saying {BOX_MESSAGE!r}: {box}")
    # Focused on its button, and the window beneath out of reach.
    if not wait_for(30, lambda: one(session, "button", "OK").get("focused")):
        fail("the box's OK does not have the focus")
    # The window beneath goes a moment after the focus, for Firefox (page_mirror.js).
    if not wait_for(30, lambda: not find(session, "slider")):
        fail("the window's controls are still read while the box is open")
    return box


def text_height(picture, left, top, width, height):
    """The height of the first line of dark text in the part of the picture."""
    rows = subprocess.run(
        ["convert", picture, "-crop", f"{width}x{height}+{left}+{top}", "+repage",
         "-colorspace", "Gray", "-threshold", "50%", "-negate", "-scale", f"1x{height}!",
         "-depth", "8", "gray:-"], capture_output=True, check=True).stdout
    inked = [row > 0 for row in rows]
    first = inked.index(True)
    return (inked[first:] + [False]).index(False)


def box_text_height(session, ratio):
    """The height of the box's message's first line on the screen, in the screen's pixels."""
    browser = session.browser
    message = browser.find_element(
        "css selector", f"#{ELEMENTS['mirror']} [role=dialog] div")
    left, top, width, height = (round(value * ratio) for value in rect(browser, message))
    return text_height(session.shot("box.png"), left, top, width, height)


with open_page(page) as (session, _):
    browser, keys = session.browser, session.keys
    # The window's controls, and no canvas: it is a picture that the controls stand for.
    if find(session, "Canvas"):
        fail("the canvas is read as a picture of its own")
    one(session, "region", "Tavendor")
    one(session, "image", "Flugbahn")
    for name in ("Abwurfwinkel", "Abwurfgeschindigkeit"):
        one(session, "StaticText", name)
    # Each text in one piece, on one line, though the browser's font is wider than the window's.
    lines = browser.execute_script("""
        return Array.from(document.querySelectorAll("#" + arguments[0] + " div:not([role])"),
            (text) => {
                const range = document.createRange();
                range.selectNodeContents(text);
                const tops = new Set(Array.from(range.getClientRects(), (r) => Math.round(r.top)));
                return [text.textContent, tops.size];
            }).filter(([text]) => text);""", ELEMENTS["mirror"])
    if any(count > 1 for _, count in lines):
        fail(f"texts over more than one line: {lines}")
    for name, maximum, unit in (("Abwurfwinkel", 90, "Grad"),
                                ("Abwurfgeschwindigkeit", 100, "Meter pro Sekunde")):
        slider = one(session, "slider", name)
        if (slider["valuemin"], slider["valuemax"], slider["value"]) != (0, maximum, 0):
            fail(f"{name}: range and value {slider}")
        found = element(browser, "slider", name)
        if found.get_attribute("aria-valuetext") != f"0 {unit}":
            fail(f"{name} reads as {found.get_attribute('aria-valuetext')!r}")
    if not one(session, "button", "Start").get("focused"):
        fail("Start, first in the tab order, does not have the focus")
    # Each over its control, for touch exploration.
    for role, name, control_name in (("slider", "Abwurfwinkel", "ScrollBar1"),
                                     ("slider", "Abwurfgeschwindigkeit", "ScrollBar2"),
                                     ("button", "Start", "Button1")):
        if rect(browser, element(browser, role, name)) != list(control[control_name]):
            fail(f"{name} is at {rect(browser, element(browser, role, name))}, drawn at "
                 f"{control[control_name]}")

    # On a view smaller than the window, the page scrolls to the rest of it, and they go with
    # their controls; and come back.
    def places():
        return [rect(browser, element(browser, role, name))[:2] for role, name in
                (("slider", "Abwurfwinkel"), ("button", "Start"))]

    session.resize(300, 90)
    browser.execute_script("scrollTo(120, 120)")

    def scrolled():
        (angle_x, angle_y), (start_x, start_y) = places()
        left, top = browser.execute_script("scrollTo(120, 120); return [scrollX, scrollY]")
        return (left, top) != (0, 0) and \
            [[angle_x + left, angle_y + top], [start_x + left, start_y + top]] == \
            [[176, 24], [16, 80]]

    if not wait_for(30, scrolled):
        fail(f"the elements did not go with the page: {places()}")
    browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    browser.execute_script("scrollTo(0, 0)")
    if not wait_for(30, lambda: places() == [[176, 24], [16, 80]]):
        fail(f"the elements did not come back with the window: {places()}")

    # The reader moves to the speed: the window's focus follows, and keys change it there as
    # on the desktop (Right up, Left down, End to the end).
    browser.execute_script("arguments[0].focus()",
                           element(browser, "slider", "Abwurfgeschwindigkeit"))
    keys(*["ArrowRight"] * 51, "ArrowLeft")
    if not wait_for(30, lambda: one(session, "slider", "Abwurfgeschwindigkeit")["value"] == 50):
        fail(f"keys on the speed: {one(session, 'slider', 'Abwurfgeschwindigkeit')}")
    if not wait_for(30, lambda: find(session, "StaticText", "Abgeschwindigkeit = 50 m/s")):
        fail("the speed's label does not follow its scroll bar")
    # A screen reader's increment (VoiceOver's swipe up) on the angle, 45 times.
    angle = element(browser, "slider", "Abwurfwinkel")
    browser.execute_script("arguments[0].focus()", angle)
    for _ in range(45):
        browser.execute_script(
            "arguments[0].stepUp(); arguments[0].dispatchEvent(new Event('input'))", angle)
    if not wait_for(30, lambda: one(session, "slider", "Abwurfwinkel")["value"] == 45):
        fail(f"increments on the angle: {one(session, 'slider', 'Abwurfwinkel')}")
    if angle.get_attribute("aria-valuetext") != "45 Grad":
        fail(f"the angle reads as {angle.get_attribute('aria-valuetext')!r}")
    if not one(session, "slider", "Abwurfwinkel").get("focused"):
        fail("the angle lost the focus")

    # Activated as a screen reader does: the run is drawn, and said.
    activate(browser, element(browser, "button", "Start"))
    if not wait_for(30, lambda: session.heard(SENTENCE)):
        fail("no live region says what the run came to")
    if not wait_for(30, lambda: one(session, "image", "Flugbahn")["description"]
                    .startswith(SENTENCE)):
        fail(f"the plot is not described by the run: {one(session, 'image', 'Flugbahn')}")
    drawn = subprocess.run(
        ["convert", session.shot("run.png"), "-crop", PLOT_AREA, "+repage", "-colorspace",
         "Gray", "-threshold", "25%", "-negate", "-format", "%[fx:mean*w*h]", "info:"],
        capture_output=True, text=True, check=True).stdout
    if float(drawn) < 300:
        fail(f"the run drew {drawn} pixels")

    # The box: heard, and closed by Enter, the focus back where it was.
    keys("Home")  # on the angle, which had the focus
    browser.execute_script("arguments[0].focus()",
                           element(browser, "slider", "Abwurfgeschwindigkeit"))
    keys("Home")
    if not wait_for(30, lambda: one(session, "slider", "Abwurfgeschwindigkeit")["value"] == 0):
        fail("Home did not take the speed to 0")
    open_box(session)
    keys("Enter")
    if not wait_for(30, lambda: not find(session, "dialog")):
        fail("the box did not close on Enter")
    if not wait_for(30, lambda: one(session, "slider", "Abwurfgeschwindigkeit").get("focused")):
        fail("the focus did not go back to the speed")

    # The box again; a click on the window beneath it, which the box blocks, then the mouse on
    # OK closes it.
    open_box(session)
    ok = rect(browser, element(browser, "button", "OK"))
    height = browser.execute_script("return innerHeight")
    session.click(5, height - 5)
    session.click(ok[0] + ok[2] / 2, ok[1] + ok[3] / 2)
    if not wait_for(30, lambda: not find(session, "dialog")):
        fail("after a click beneath it, the box did not close on a click on OK")
    open_box(session)
    message_height = box_text_height(session, 1)
    print(f"The box's message: {message_height} pixels high at one screen pixel per page pixel")

# At two screen pixels per page pixel the box is twice as large, as the window is.
with open_page(page, ratio=2) as (session, _):
    open_box(session)
    doubled = box_text_height(session, 2)
    print(f"The box's message: {doubled} pixels high at two")
    if not 1.8 <= doubled / message_height <= 2.2:
        fail(f"the box's message is {doubled} pixels high at two screen pixels per page pixel, "
             f"{message_height} at one")
print("Web screen reader test passed")
