#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the web page's load time (from the request to the window on the page) and, for runs at 45
degrees in a browser (Chromium unless --browser names webkit or firefox), the first on each page
(50 m/s) and the warm ones after it (49, 48, ... m/s: each draws a path of its own, as a run at
the same speed again would put no new pixel on the screen) apart: each run's time from the Enter
key to the sentence that ends it, against its floor of 16 ms per wait, and in Chromium what it
cost the page's main thread (TaskDuration and ScriptDuration through CDP
Performance.getMetrics): its share of the run's time, per step, and the script part, and that
time in three parts: the timers and messages (the steps and their wake-ups, with the window's
drawing that a step's repaint does), the animation frames (Qt's, where it asks for one) and the
browser's own work (its frames, tasks and the rest). As a floor, after each page, the same share
for a page that does next to nothing but what a run must: it draws a few pixels with WebGL every
16 ms, at the same ratio. Last, a table: the main thread's ms a step of first and warm runs (the
median of the pages' medians), the floor page's, the page's over the floor, and the most pacing,
at ratio 1 and 2 one after the other, or at R screen pixels to one of the page's with --ratio R,
for both pages. Asserts nothing.

Usage: web_page_bench.py [--browser ENGINE] [--from-disk] PAGE TABLE_COMMAND... [--runs PAGES]
       [--warm-runs N] [--ratio R]
"""
import json
import statistics
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # no cache files in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "web"))  # web_browser, beside the page's tests
from web_browser import ELEMENTS, engine_option, open_page, run_points

arguments = sys.argv[1:]
engine = engine_option(arguments)
options = {"--runs": 5, "--warm-runs": 4, "--ratio": None}
for option in options:
    if option in arguments:
        at = arguments.index(option)
        options[option] = float(arguments[at + 1]) if option == "--ratio" else int(arguments[at + 1])
        del arguments[at:at + 2]
runs, warm_runs, ratio = options.values()
ratios = [ratio] if ratio else [1, 2]
from_disk = arguments[0] == "--from-disk"
page = Path(arguments[from_disk])
table = arguments[1 + from_disk:]


# Counts the time the page's timers and messages to itself (the steps and their wake-ups) and
# its animation frames run for, each until the microtasks it queued have run (Qt draws a
# repainted window in one), put before its own scripts.
PARTS = b"""<script>
  window.parts = { timers: 0, frames: 0 };
  (() => {
    const counted = (callback, part) => function () {
      const start = performance.now();
      try {
        return callback.apply(this, arguments);
      } finally {
        queueMicrotask(() => { window.parts[part] += performance.now() - start; });
      }
    };
    const setTimer = window.setTimeout, frame = window.requestAnimationFrame;
    window.setTimeout = (callback, ...rest) => setTimer(counted(callback, "timers"), ...rest);
    window.requestAnimationFrame = (callback) => frame(counted(callback, "frames"));
    const message = Object.getOwnPropertyDescriptor(MessagePort.prototype, "onmessage");
    Object.defineProperty(MessagePort.prototype, "onmessage", {
      get() { return message.get.call(this); },
      set(callback) { message.set.call(this, callback && counted(callback, "timers")); },
    });
  })();
</script>"""

# A page that only draws as a run must: every 16 ms a few pixels of a WebGL canvas as large as
# the page, which the browser then puts on the screen.
FLOOR_PAGE = f"""<!doctype html>
<html><head><style>
  html, body {{ margin: 0; height: 100%; overflow: hidden; }}
  canvas {{ display: block; width: 100%; height: 100%; }}
</style></head><body>
<p id={json.dumps(ELEMENTS["status"])}>bereit</p><canvas></canvas>
<script>
  const canvas = document.querySelector("canvas");
  canvas.width = innerWidth * devicePixelRatio;
  canvas.height = innerHeight * devicePixelRatio;
  const gl = canvas.getContext("webgl", {{ antialias: false }});
  gl.enable(gl.SCISSOR_TEST);
  window.floorRun = (steps) => new Promise((done) => {{
    let step = 0;
    const next = () => {{
      gl.scissor((100 + step % 500) * devicePixelRatio, 300 * devicePixelRatio,
                 devicePixelRatio, 2 * devicePixelRatio);
      gl.clearColor(0, 0, 0, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      if (++step === steps)
        return done();
      const due = Math.floor(performance.now()) + 16;
      setTimeout(next, Math.ceil(due - performance.now()));
    }};
    next();
  }});
</script></body></html>"""


def metrics(session):
    """Chromium's running totals for the page's main thread, in seconds (elsewhere none)."""
    if engine != "chromium":
        return {"TaskDuration": 0, "ScriptDuration": 0}
    return {metric["name"]: metric["value"] for metric in
            session.browser.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}


def run(session):
    """One run by Enter, from the key to the sentence: its wall time in ms, and the main
    thread's busy time and its script part in seconds."""
    session.script("window.parts = { timers: 0, frames: 0 };")
    before = metrics(session)
    session.run_by_enter()
    after = metrics(session)
    elapsed = session.run_time()
    parts = session.script("return window.parts")
    return (elapsed, after["TaskDuration"] - before["TaskDuration"],
            after["ScriptDuration"] - before["ScriptDuration"],
            parts["timers"] / 1000, parts["frames"] / 1000)


def main_thread(share, per_step, script, steps, frames):
    """The main thread's figures of a run, or their medians."""
    if engine != "chromium":
        return ""
    return (f"; main thread {share * 100:.1f} % busy, {per_step:.2f} ms per step (steps "
            f"{steps:.2f}, Qt's frames {frames:.2f}, the browser {per_step - steps - frames:.2f})"
            f", script {script:.2f} s")


def floor(steps):
    """The main thread's share, and ms per step, for one page that draws as a run must."""
    with tempfile.TemporaryDirectory() as folder:
        (Path(folder) / "floor.html").write_text(FLOOR_PAGE, encoding="utf-8")
        with open_page(Path(folder) / "floor.html", engine=engine, window=False,
                       ratio=ratio) as (session, _):
            session.browser.execute_cdp_cmd("Performance.enable", {})
            before = metrics(session)
            elapsed = session.script("""
                const start = performance.now();
                return window.floorRun(arguments[0]).then(() => performance.now() - start);""",
                                     steps)
            busy = metrics(session)["TaskDuration"] - before["TaskDuration"]
            return busy * 1000 / elapsed, busy * 1000 / steps


def page_runs(attempt):
    """One page: its load time, and the figures of its first run and its warm ones."""
    rows = {"first": [], "warm": []}
    with open_page(page, from_disk, engine, ratio=ratio, head_script=PARTS) as (session,
                                                                                seconds):
        if engine == "chromium":
            session.browser.execute_cdp_cmd("Performance.enable", {})
        session.watch_runs()
        session.set_by_keys(45, 50)
        # The first run on the page, the one every pupil sees, then warm ones, one metre per
        # second slower each (the speed's scroll bar has the focus).
        for index in range(1 + warm_runs):
            if index:
                session.keys("ArrowLeft")
            points = run_points(table, 45, 50 - index)
            # A wait follows every point but the one below ground.
            floor_ms = (points - 1) * 16
            elapsed, busy, script, timers, frames = run(session)
            kind = "first" if index == 0 else "warm"
            row = (elapsed / floor_ms, busy * 1000 / elapsed, busy * 1000 / points, script,
                   timers * 1000 / points, frames * 1000 / points)
            rows[kind].append(row)
            print(f"ratio {ratio:g}, page {attempt + 1}, {kind} run: {elapsed:.0f} ms for "
                  f"{points} points, {elapsed / floor_ms:.3f} x the floor of {floor_ms} ms"
                  f"{main_thread(*row[1:])}", flush=True)
        print(f"ratio {ratio:g}, page {attempt + 1}: loaded in {seconds:.2f} s", flush=True)
    return seconds, rows


# Each ratio in a sitting of its own, the page and the floor page taking turns, so that both
# see the same machine.
table_rows = []
for ratio in ratios:
    loads = []
    figures = {"first": [], "warm": [], "pages": []}
    floors = []
    for attempt in range(runs):
        seconds, rows = page_runs(attempt)
        loads.append(seconds)
        for kind in rows:
            figures[kind] += rows[kind]
        figures["pages"].append(rows)
        if engine == "chromium":
            floors.append(floor(run_points(table, 45, 50)))
    print(f"{engine} at ratio {ratio:g}: median load time {statistics.median(loads):.2f} s, "
          f"{runs} pages")
    for kind in ("first", "warm"):
        rows = figures[kind]
        pacing, *medians = (statistics.median(column) for column in zip(*rows))
        print(f"{kind} runs ({len(rows)}): median pacing {pacing:.3f} x the floor (min "
              f"{min(r[0] for r in rows):.3f}, max {max(r[0] for r in rows):.3f})"
              f"{main_thread(*medians)}")
        if floors:
            # Each page's median, and the median of those.
            pages = [statistics.median(row[2] for row in page_rows[kind])
                     for page_rows in figures["pages"]]
            table_rows.append((ratio, kind, statistics.median(pages),
                               statistics.median(f[1] for f in floors),
                               max(row[0] for row in rows)))
    if floors:
        share, per_step = (statistics.median(column) for column in zip(*floors))
        print(f"a page that draws as a run must, {runs} pages: main thread {share * 100:.1f} % "
              f"busy, {per_step:.2f} ms per step")

if table_rows:
    print(f"\n{engine}, the main thread's ms a step, medians of {runs} pages:")
    print("| Ratio | Run | Page | Floor page | Over the floor | Pacing, the most |")
    print("|---|---|---|---|---|---|")
    for ratio, kind, page_ms, floor_ms, pacing in table_rows:
        print(f"| {ratio:g} | {kind} | {page_ms:.3f} | {floor_ms:.3f} | "
              f"{page_ms - floor_ms:.3f} | {pacing:.3f} |")
