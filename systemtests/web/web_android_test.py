#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page in Chromium as an Android tablet with a keyboard cover shows it (Android's user
agent and a touch screen, for which Qt's web platform handles keys its own way): each key is one
press, so the keyboard run (Tab, 45 × Right, Tab, 50 × Right, Enter) sets 45 and 50 and runs
the throw; Tab moves the focus by one control; Qt's text field for the on-screen keyboard is
neither seen nor read; and axe-core finds nothing on the page.

Usage: web_android_test.py PAGE
"""
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no cache files in the source tree
from web_browser import ELEMENTS, expect_accessible, fail, open_page, wait_for

page = Path(sys.argv[1])
SENTENCE = "Wurf unter 45 Grad mit 50 m/s: "

with open_page(page, android=True) as (session, _):
    if "Android" not in session.script("return navigator.userAgent") or \
            session.script("return navigator.maxTouchPoints") < 1:
        fail("Chromium does not pass for an Android tablet with touch")
    # Qt's field for the on-screen keyboard, which it puts into the page on Android only.
    fields = session.script("""
        return Array.from(document.querySelectorAll("body > input"), (field) =>
            [field.hidden, field.tabIndex, getComputedStyle(field).display]);""")
    if not fields:
        fail("Qt's web platform did not take the page for Android's: no text field of its own")
    if any(field != [True, -1, "none"] for field in fields):
        fail(f"Qt's text field is seen or read: {fields}")
    if any(node["role"] == "textbox" for node in session.accessible_nodes(ignored=False)):
        fail("a text field is read on a page that takes no text")
    expect_accessible(session, "after loading on Android")

    def focused():
        return session.script("""
            const element = document.activeElement;
            return element && (element.getAttribute("aria-label") || element.textContent);""")

    session.keys("Tab")
    if not wait_for(30, lambda: focused() == "Abwurfwinkel"):
        fail(f"one Tab from Start left the focus on {focused()!r}, not the angle")
    session.watch_runs()
    session.keys(*["ArrowRight"] * 45, "Tab", *["ArrowRight"] * 50, "Enter")
    if not wait_for(60, lambda: session.heard(SENTENCE)):
        said = session.script("return document.getElementById(arguments[0]).textContent",
                              ELEMENTS["announcement"])
        fail(f"the keyboard run did not throw at 45 degrees and 50 m/s: {said!r}")
    expect_accessible(session, "after a run on Android")
print("Web Android test passed")
