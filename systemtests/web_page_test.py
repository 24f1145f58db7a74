#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page in headless Chromium, served from its folder, or with --from-disk opened from
disk with no server, and driven as a user would: the German page and its progress while
loading, its German line in a browser without WebGL, the window filling it, the error box for
speed 0 after a tap on Start and after Enter, the keyboard after it, the 45 degree, 50 m/s path
pixel for pixel as tavendor-table --png draws it, the sentence screen readers hear after it,
and Start pressed again during a run.

Usage: web_page_test.py [--from-disk] PAGE TABLE_COMMAND...
"""
import subprocess
import sys
import time
from pathlib import Path

from selenium.webdriver.common.keys import Keys

from web_browser import fail, open_page, wait_for

from_disk = sys.argv[1] == "--from-disk"
page = Path(sys.argv[1 + from_disk])
table = sys.argv[2 + from_disk:]


def plot_area(picture, pbm):
    """The part right of the button and below the scroll bars, where only the plot draws."""
    subprocess.run(["convert", picture, "-crop", "605x410+95+70", "+repage", "-colorspace",
                    "Gray", "-threshold", "25%", pbm], check=True)


def differing(first, second):
    result = subprocess.run(["compare", "-metric", "AE", first, second, "null:"],
                            capture_output=True, text=True, check=False)
    return int(float(result.stderr.split()[0]))


# A browser without WebGL gets a German line instead of the window.
with open_page(page, from_disk, ["--disable-3d-apis"], window=False) as (session, _):
    expected = "Dieser Browser kann Tavendor nicht anzeigen: Ihm fehlt WebGL."
    if session.status() != expected or session.running():
        fail(f"without WebGL the page says {session.status()!r}")

with open_page(page, from_disk) as (session, seconds):
    browser, work, keys, shot = session.browser, session.work, session.keys, session.shot
    print(f"Page shown after {seconds:.1f} s")
    if browser.title != "Tavendor":
        fail(f"title {browser.title!r}")
    if browser.execute_script("return document.documentElement.lang") != "de":
        fail("the page is not German")
    # Served, the page counts what has arrived; from disk, the program is there at once.
    lines = session.status_lines()
    print("While loading:", " | ".join(lines))
    if not from_disk and not any(line.endswith(" %") for line in lines):
        fail(f"no progress while loading: {lines}")

    def red_pixels():
        """The error box's icon is the only red on the page."""
        result = subprocess.run(["convert", shot("box.png"), "-fx", "r>0.8&&g<0.3&&b<0.3?1:0",
                                 "-format", "%[fx:mean*w*h]", "info:"],
                                capture_output=True, text=True, check=True)
        return int(float(result.stdout))

    # Start with both scroll bars at 0: the box for speed 0; Enter closes it. Once tapped on a
    # touch screen, in the middle of Start (16, 80, 75 x 25 in the description), once by Enter.
    for press in ("tap", "Enter"):
        if press == "tap":
            for touch in ({"type": "touchStart", "touchPoints": [{"x": 53, "y": 92}]},
                          {"type": "touchEnd", "touchPoints": []}):
                browser.execute_cdp_cmd("Input.dispatchTouchEvent", touch)
        else:
            keys(Keys.RETURN)
        if not wait_for(30, lambda: red_pixels() > 50):
            fail(f"no error box for speed 0 after a {press} on Start")
        keys(Keys.RETURN)
        if not wait_for(30, lambda: red_pixels() == 0):
            fail("the error box did not close on Enter")

    # The keyboard works on: angle 45, speed 50, Start.
    keys(Keys.TAB, *[Keys.ARROW_RIGHT] * 45, Keys.TAB, *[Keys.ARROW_RIGHT] * 50)
    subprocess.run([*table, "--png", str(work / "table.png"), "45", "50"], check=True)
    plot_area(work / "table.png", work / "table.pbm")
    keys(Keys.RETURN)

    def plot_matches():
        plot_area(shot("page.png"), work / "page.pbm")
        return differing(work / "page.pbm", work / "table.pbm") == 0

    if not wait_for(60, plot_matches):
        fail(f"the plot differs from tavendor-table --png in "
             f"{differing(work / 'page.pbm', work / 'table.pbm')} pixels")

    # What the run came to reaches screen readers through the page's polite live region, as
    # Chromium's accessibility tree shows it.
    def heard():
        nodes = browser.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        polite = any(prop["name"] == "live" and prop["value"].get("value") == "polite"
                     for node in nodes for prop in node.get("properties", []))
        said = any(node.get("name", {}).get("value", "").startswith(
            "Wurf unter 45 Grad mit 50 m/s: ") for node in nodes)
        return polite and said

    if not wait_for(30, heard):
        fail("no live region says what the run came to")

    # Start twice: the second run begins inside the first, ends first, and then the first goes
    # on to its end. Both draw the same path; a line joins the second's end to the first's next
    # point, and nothing is lost.
    keys(Keys.RETURN, Keys.RETURN)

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
print("Web page test passed")
