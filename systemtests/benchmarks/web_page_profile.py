#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where a run's time on the page's main thread goes, by Chromium's own sampling profiler (CDP
Profiler): for the first run at 45 degrees and 50 m/s and a warm one at 49 m/s, the time per
step of the program's parts (with their callees) and of the browser's own work, then the
functions that take most themselves. The names need a build that keeps them:
BUILD_DIR=build-web-prof scripts/build-web.sh -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs
Asserts nothing.

--ratio R puts R screen pixels to one of the page's (1 unless told).

Usage: web_page_profile.py PAGE TABLE_COMMAND... [--top N] [--ratio R]
"""
import collections
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no cache files in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "web"))  # web_browser, beside the page's tests
from web_browser import open_page, run_points

arguments = sys.argv[1:]
options = {"--top": 15, "--ratio": 1}
for option in options:
    if option in arguments:
        at = arguments.index(option)
        options[option] = float(arguments[at + 1]) if option == "--ratio" else int(arguments[at + 1])
        del arguments[at:at + 2]
top, ratio = options.values()
page = Path(arguments[0])
table = arguments[1:]

# The parts, by the function that enters each, with all it calls. Qt's frame is counted wherever
# it runs: when the task of a step's repaint has run, or at an animation frame where Qt asks for
# one.
PARTS = {
    "the step": "TavendorWoken",
    "  the arithmetic": "ThrowHeight(",
    "  the canvas's line": "TCanvas::LineTo(",
    "    its repaint": "QWidget::repaint(",
    "    the page's layer": "TavendorLayer",
    "  the wait's timer": "(anonymous namespace)::TPutAsideWaiting::Schedule(",
    "Qt's frame": "QWasmCompositor::frame(",
    "  the window's upload and copy": "QWasmCompositor::drawWindowContent(",
    "the browser's own": "(program)",
    "the garbage collector": "(garbage collector)",
}


def breakdown(profile):
    """The time in ms that each function takes itself and with its callees."""
    nodes = {node["id"]: node for node in profile["nodes"]}
    parent = {child: node["id"] for node in profile["nodes"]
              for child in node.get("children", [])}
    own, whole = collections.Counter(), collections.Counter()
    for sample, delta in zip(profile["samples"], profile["timeDeltas"][1:] + [0]):
        name = nodes[sample]["callFrame"]["functionName"]
        own[name] += delta / 1000
        seen = set()
        at = sample
        while at is not None:
            name = nodes[at]["callFrame"]["functionName"]
            if name not in seen:
                seen.add(name)
                whole[name] += delta / 1000
            at = parent.get(at)
    return own, whole


with open_page(page, ratio=ratio) as (session, _):
    cdp = session.browser.execute_cdp_cmd
    session.watch_runs()
    session.set_by_keys(45, 50)
    for speed in (50, 49):
        if speed != 50:
            session.keys("ArrowLeft")
        points = run_points(table, 45, speed)
        cdp("Profiler.enable", {})
        cdp("Profiler.setSamplingInterval", {"interval": 100})
        cdp("Profiler.start", {})
        session.run_by_enter()
        own, whole = breakdown(cdp("Profiler.stop", {})["profile"])
        kind = "first" if speed == 50 else "warm"
        print(f"{kind} run at {speed} m/s, {points} points: ms per step")
        for label, entry in PARTS.items():
            spent = sum(ms for name, ms in whole.items() if name.startswith(entry))
            print(f"  {spent / points:6.3f}  {label}")
        if not any(name.startswith("TavendorWoken") for name in whole):
            print("  (no names of the program's functions: see the build above)")
        print(f"  the {top} functions that take most themselves:")
        busy = [(ms, name) for name, ms in own.items() if name not in ("(idle)", "(root)")]
        for ms, name in sorted(busy, reverse=True)[:top]:
            print(f"  {ms / points:6.3f}  {name[:100]}")
