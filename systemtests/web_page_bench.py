#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the web page's load time (from the request to the window on the page) and the pacing
of 45 degree, 50 m/s runs in headless Chromium: each run's time from the Enter key to the
sentence that ends it, against its floor of 16 ms per wait. Asserts nothing.

Usage: web_page_bench.py [--from-disk] PAGE TABLE_COMMAND... [--runs N]
"""
import statistics
import subprocess
import sys
from pathlib import Path

from selenium.webdriver.common.keys import Keys

sys.dont_write_bytecode = True  # no cache files in the source tree
from web_browser import ELEMENTS, fail, open_page, wait_for

arguments = sys.argv[1:]
runs = 5
if "--runs" in arguments:
    at = arguments.index("--runs")
    runs = int(arguments[at + 1])
    del arguments[at:at + 2]
from_disk = arguments[0] == "--from-disk"
page = Path(arguments[from_disk])
table = arguments[1 + from_disk:]

# The run's points, from the table tool: a wait follows every point but the one below ground.
summary = subprocess.run([*table, "--summary", "45", "50"], capture_output=True, text=True,
                         check=True).stdout
points = next(int(line.split()[-1]) for line in summary.splitlines()
              if line.strip().startswith("Punkte"))
floor_ms = (points - 1) * 16

loads = []
ratios = []
for attempt in range(runs):
    with open_page(page, from_disk) as (session, seconds):
        loads.append(seconds)
        browser = session.browser
        # Notes in the page when the sentence that ends the run arrives, and when Enter goes
        # down, before the window sees it.
        browser.execute_script("""
            new MutationObserver(() => { window.benchEnd = performance.now(); })
                .observe(document.getElementById(arguments[0]),
                         { childList: true, characterData: true, subtree: true });""",
            ELEMENTS["announcement"])
        session.set_by_keys(45, 50)
        browser.execute_script("""
            addEventListener("keydown", () => { window.benchStart = performance.now(); },
                             { capture: true, once: true });""")
        session.keys(Keys.RETURN)
        if not wait_for(120, lambda: browser.execute_script("return window.benchEnd") is not None):
            fail("the run did not end")
        elapsed = browser.execute_script("return window.benchEnd - window.benchStart")
        ratios.append(elapsed / floor_ms)
        print(f"run {attempt + 1}: loaded in {seconds:.2f} s; {elapsed:.0f} ms for {points} "
              f"points, {elapsed / floor_ms:.3f} x the floor of {floor_ms} ms")

print(f"median load time {statistics.median(loads):.2f} s; median pacing "
      f"{statistics.median(ratios):.3f} x the floor (min {min(ratios):.3f}, "
      f"max {max(ratios):.3f}), {runs} runs")
