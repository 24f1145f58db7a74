#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page in WebKit as a screen reader on the Linux desktop gets it: WebKitGTK hands the
page to AT-SPI, the tree Orca reads. The window's controls are there with their names, roles,
ranges, values and value texts, the labels' texts, the focus, and no canvas; they follow the
keyboard; a run's sentence is in the polite live region and describes the plot; the error box
is a modal dialog with its message and the focus on OK, the window beneath it out of reach; Enter
closes it.

Usage: dbus-run-session -- web_atspi_test.py PAGE
(a private session bus, on which the accessibility bus starts)
"""
import sys

import pyatspi
from gi.repository import GLib

sys.dont_write_bytecode = True  # no cache files in the source tree
from web_browser import fail, open_page, wait_for

page = sys.argv[1]
BOX_MESSAGE = "Gleitkommadivision durch Null."
SENTENCE = "Wurf unter 45 Grad mit 50 m/s: "


def document():
    """The page's document in MiniBrowser's tree."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "MiniBrowser":
            found = pyatspi.findDescendant(
                app, lambda node: node.getRole() == pyatspi.ROLE_DOCUMENT_WEB)
            if found is not None:
                return found
    return None


def nodes():
    """The page's nodes as a screen reader reads them: role, name, description, the text of
    those that hold text, value and range, the value text, whether focused and live. A node
    that the page takes away during the walk makes it walk the tree again."""
    for _ in range(20):
        try:
            return walk()
        except GLib.GError:
            continue
    fail("the page's tree over AT-SPI kept changing while it was read")


def walk():
    found = []

    def visit(node):
        entry = {"role": node.getRoleName(), "name": node.name,
                 "description": node.description,
                 "focused": node.getState().contains(pyatspi.STATE_FOCUSED)}
        attributes = dict(a.split(":", 1) for a in node.getAttributes())
        entry["valuetext"] = attributes.get("valuetext")
        entry["live"] = attributes.get("live")
        try:
            text = node.queryText()
            entry["text"] = text.getText(0, text.characterCount)
        except NotImplementedError:
            entry["text"] = None
        try:
            value = node.queryValue()
            entry["range"] = (value.minimumValue, value.maximumValue)
            entry["value"] = value.currentValue
        except NotImplementedError:
            pass
        found.append(entry)
        for child in node:
            if child is not None:
                visit(child)

    root = document()
    if root is not None:
        visit(root)
    return found


def find(role, name=None):
    return [node for node in nodes()
            if node["role"] == role and (name is None or node["name"] == name)]


def one(role, name):
    found = find(role, name)
    if len(found) != 1:
        fail(f"{len(found)} {role} nodes named {name!r} over AT-SPI: {nodes()}")
    return found[0]


def texts():
    """The texts of the page's nodes, without the live region's."""
    return [node["text"].strip() for node in nodes()
            if node["text"] and node["text"].strip() and not node["live"]]


with open_page(page, engine="webkit") as (session, _):
    if not wait_for(60, lambda: find("push button", "Start")):
        fail(f"the page's controls are not on AT-SPI: {nodes()}")
    if find("canvas"):
        fail("the canvas is read as a picture of its own")
    one("landmark", "Tavendor")
    one("image", "Flugbahn")
    for label in ("Abwurfwinkel", "Abwurfgeschindigkeit"):
        if label not in texts():
            fail(f"no text {label!r} over AT-SPI: {texts()}")
    for name, maximum, unit in (("Abwurfwinkel", 90, "Grad"),
                                ("Abwurfgeschwindigkeit", 100, "Meter pro Sekunde")):
        slider = one("slider", name)
        if (slider["range"], slider["value"], slider["valuetext"]) != \
                ((0, maximum), 0, f"0 {unit}"):
            fail(f"{name} over AT-SPI: {slider}")
    if not one("push button", "Start")["focused"]:
        fail("Start, first in the tab order, does not have the focus over AT-SPI")

    # The keyboard: the values, value texts and labels follow, the focus on the speed.
    session.set_by_keys(45, 50)
    if not wait_for(30, lambda: (one("slider", "Abwurfwinkel")["valuetext"],
                                 one("slider", "Abwurfgeschwindigkeit")["value"]) ==
                    ("45 Grad", 50)):
        fail(f"the sliders over AT-SPI after keys: {find('slider')}")
    if not wait_for(30, lambda: "Abgeschwindigkeit = 50 m/s" in texts()):
        fail(f"the labels over AT-SPI after keys: {texts()}")
    if not one("slider", "Abwurfgeschwindigkeit")["focused"]:
        fail("the speed does not have the focus over AT-SPI")

    # A run: its sentence in the polite live region, and on the plot.
    session.keys("Enter")

    def said():
        return any(node["live"] == "polite" and (node["text"] or "").startswith(SENTENCE)
                   for node in nodes())

    if not wait_for(30, said):
        fail("no polite live region over AT-SPI says what the run came to")
    if not wait_for(30, lambda: one("image", "Flugbahn")["description"].startswith(SENTENCE)):
        fail(f"the plot is not described by the run over AT-SPI: {one('image', 'Flugbahn')}")

    # The box for speed 0: a dialog with its message, OK focused, the window out of reach.
    session.keys("Home", "Enter")
    if not wait_for(30, lambda: find("dialog")):
        fail(f"no dialog over AT-SPI after Start at speed 0: {nodes()}")
    box = find("dialog")[0]
    if box["name"] != "tavendor" or box["description"] != BOX_MESSAGE:
        fail(f"the box over AT-SPI: {box}")
    if not wait_for(30, lambda: one("push button", "OK")["focused"]):
        fail("the box's OK does not have the focus over AT-SPI")
    # The window beneath goes a moment after the focus, for Firefox (page_mirror.js).
    if not wait_for(30, lambda: not find("slider")):
        fail("the window's controls are still read while the box is open")
    session.keys("Enter")
    if not wait_for(30, lambda: not find("dialog") and
                    one("slider", "Abwurfgeschwindigkeit")["focused"]):
        fail("Enter did not close the box and give the focus back to the speed")
print("Web AT-SPI test passed")
