#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the web page's load time (from the request to the window on the page) and, for runs
at 45 degrees in a browser (Chromium unless --browser names webkit or firefox), the first on
each page (50 m/s) and the warm ones after it (49, 48, ... m/s: each draws a path of its own, as
a run at the same speed again would put no new pixel on the screen) apart: each run's time from the Enter key to the
sentence that ends it, against its floor of 16 ms per wait, and in Chromium what it cost the
page's main thread (TaskDuration and ScriptDuration through CDP Performance.getMetrics): its
share of the run's time, per step, and the script part. Asserts nothing.

Usage: web_page_bench.py [--browser ENGINE] [--from-disk] PAGE TABLE_COMMAND... [--runs PAGES]
       [--warm-runs N]
"""
import statistics
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no cache files in the source tree
from web_browser import ELEMENTS, engine_option, fail, open_page, wait_for

arguments = sys.argv[1:]
engine = engine_option(arguments)
runs = 5
warm_runs = 4
for option in ("--runs", "--warm-runs"):
    if option in arguments:
        at = arguments.index(option)
        value = int(arguments[at + 1])
        del arguments[at:at + 2]
        if option == "--runs":
            runs = value
        else:
            warm_runs = value
from_disk = arguments[0] == "--from-disk"
page = Path(arguments[from_disk])
table = arguments[1 + from_disk:]


def points_at(speed):
    """The run's points, from the table tool."""
    summary = subprocess.run([*table, "--summary", "45", str(speed)], capture_output=True,
                             text=True, check=True).stdout
    return next(int(line.split()[-1]) for line in summary.splitlines()
                if line.strip().startswith("Punkte"))


def metrics(session):
    """Chromium's running totals for the page's main thread, in seconds (elsewhere none)."""
    if engine != "chromium":
        return {"TaskDuration": 0, "ScriptDuration": 0}
    return {metric["name"]: metric["value"] for metric in
            session.browser.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}


def run(session):
    """One run by Enter, from the key to the sentence: its wall time in ms, and the main
    thread's busy time and its script part in seconds."""
    session.script("""
        window.benchEnd = null;
        addEventListener("keydown", () => { window.benchStart = performance.now(); },
                         { capture: true, once: true });""")
    before = metrics(session)
    session.keys("Enter")
    if not wait_for(120, lambda: session.script("return window.benchEnd") is not None):
        fail("the run did not end")
    after = metrics(session)
    elapsed = session.script("return window.benchEnd - window.benchStart")
    return (elapsed, after["TaskDuration"] - before["TaskDuration"],
            after["ScriptDuration"] - before["ScriptDuration"])


def main_thread(busy, elapsed, script, points):
    if engine != "chromium":
        return ""
    return (f"; main thread busy {busy:.2f} s = {busy * 100000 / elapsed:.1f} %, "
            f"{busy * 1000 / points:.2f} ms per step, script {script:.2f} s")


loads = []
figures = {"first": [], "warm": []}
for attempt in range(runs):
    with open_page(page, from_disk, engine) as (session, seconds):
        loads.append(seconds)
        if engine == "chromium":
            session.browser.execute_cdp_cmd("Performance.enable", {})
        # Notes in the page when the sentence that ends the run arrives; each run sets it anew.
        session.script("""
            new MutationObserver(() => { window.benchEnd = performance.now(); })
                .observe(document.getElementById(arguments[0]),
                         { childList: true, characterData: true, subtree: true });""",
                       ELEMENTS["announcement"])
        session.set_by_keys(45, 50)
        # The first run on the page, the one every pupil sees, then warm ones, one metre per
        # second slower each (the speed's scroll bar has the focus).
        for index in range(1 + warm_runs):
            if index:
                session.keys("ArrowLeft")
            points = points_at(50 - index)
            # A wait follows every point but the one below ground.
            floor_ms = (points - 1) * 16
            elapsed, busy, script = run(session)
            kind = "first" if index == 0 else "warm"
            figures[kind].append((elapsed / floor_ms, busy * 1000 / elapsed, busy * 1000 / points,
                                  script))
            print(f"page {attempt + 1}, {kind} run: {elapsed:.0f} ms for {points} points, "
                  f"{elapsed / floor_ms:.3f} x the floor of {floor_ms} ms"
                  f"{main_thread(busy, elapsed, script, points)}")
        print(f"page {attempt + 1}: loaded in {seconds:.2f} s")

print(f"{engine}: median load time {statistics.median(loads):.2f} s, {runs} pages")
for kind, rows in figures.items():
    pacing, share, per_step, script = (statistics.median(column) for column in zip(*rows))
    line = (f"{kind} runs ({len(rows)}): median pacing {pacing:.3f} x the floor (min "
            f"{min(r[0] for r in rows):.3f}, max {max(r[0] for r in rows):.3f})")
    if engine == "chromium":
        line += (f"; main thread {share * 100:.1f} % busy, {per_step:.2f} ms per step, "
                 f"script {script:.2f} s")
    print(line)
