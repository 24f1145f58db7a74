#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Lets a restless pupil loose on the page in headless Chromium, from a fixed seed, through the
browser's own input: clicks, taps and pen presses on the controls and anywhere, drags of the
scroll bars, wheel turns, keys, right clicks and long presses, resizes from 320 x 480 to
1600 x 1000 and zooms to the ratios given, the tab hidden and shown, and WebGL lost and
restored (the page then starts anew). Error boxes stay open for a while, and are pressed
beside, then closed by Enter, or where they are checked to answer the mouse, by a click, a tap
or a pen on OK.

It checks that no exception is thrown; that the picture shows the window after every resize
and at every probe; at every probe (every --probe-every events) that a key still moves a
scroll bar and that the program's stack is where it was; that the program's heap does not grow
beyond what Qt's caches take; that an open box stays centred over the window at the ratios of
--box-mouse-ratios (1 unless told) and closes there by the mouse and a finger; and at the end, on a fresh
page, that a run at 45 degrees and 50 m/s draws what tavendor-table --png draws, pixel for
pixel. Prints its counts and each probe's memory: with --minutes it runs for that long instead
of a number of events, as a soak.

Usage: TAVENDOR_PLOT_AREA=WxH+X+Y web_monkey.py [--events N | --minutes M] [--seed S]
       [--ratios R,...] [--box-mouse-ratios R,...] [--probe-every N] PAGE TABLE_COMMAND...
"""
import argparse
import json
import os
import random
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no cache files in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "harness"))
from dice import Dice
from web_browser import ELEMENTS, open_page, plot_differs, wait_for
from web_watch import KEYS, WATCH, Hands, box_centred, drawn

MIN_SIZE, MAX_SIZE = (320, 480), (1600, 1000)
# A probe's page: the same each time, so that the heap compares like with like.
PROBE_SIZE = (1024, 768)
# What the heap may grow by over a page's life: Qt's cache of the style's pixmaps holds up to
# 10 MiB, and its glyphs are kept for each ratio the page has had.
HEAP_SLACK = 12 * 1024 * 1024
KINDS = [("key", 0.30), ("click", 0.16), ("tap", 0.10), ("pen", 0.04), ("drag", 0.09),
         ("wheel", 0.06), ("right", 0.03), ("long", 0.01), ("resize", 0.07), ("hide", 0.01),
         ("webgl", 0.002)]
WEBGL = """
    const canvas = document.getElementById(arguments[0]);
    const context = canvas.getContext("webgl2") || canvas.getContext("webgl");
    window.contextLoss = window.contextLoss || context.getExtension("WEBGL_lose_context");
    window.contextLoss[arguments[1]]();"""


class Failure(Exception):
    pass


class Monkey:
    def __init__(self, session, options):
        self.session = session
        self.hands = Hands(session)
        self.options = options
        self.random = random.Random(options.seed)
        self.dice = Dice(self.random)
        # Boxes closed at probes come as the runs make them: a source of their own.
        self.box_random = random.Random(options.seed + 1)
        self.events = 0
        self.probes = 0
        self.reloads = 0
        self.hidden = 0
        self.closed = {"click": 0, "tap": 0, "pen": 0, "Enter": 0}
        self.runs = self.boxes = 0  # of the pages before the latest load
        self.ratio = 1
        self.box_for = None  # events an open box stays before it is closed
        self.box_ratios = None  # the ratios the open box has been shown at
        self.log = []
        self.curve = []  # per probe: minutes, events, heap, memory, JS heap
        self.began = time.monotonic()
        self.loaded()

    def note(self, text):
        self.log.append(f"{self.events}: {text}")
        del self.log[:-30]

    def state(self):
        return self.hands.state()

    def loaded(self):
        """A page that has just started: what its program is like when it has done nothing."""
        state = self.state()
        self.stack = state["stack"]
        self.heaps = []  # at this page's probes

    def check(self, where):
        """No exception, no end of the program."""
        state = self.state()
        if state["watch"]["errors"]:
            raise Failure(f"{where}: {state['watch']['errors'][:3]}")
        if not state["shown"]:
            raise Failure(f"{where}: the page shows no window: {state['status']!r}")
        return state

    def check_drawn(self, where):
        # A page narrower than the window may be scrolled (to a box's OK, by a key, and kept so
        # by the reload when it starts anew): the window's top left is looked at, and the page
        # left where it was.
        scrolled = self.session.script("const at = [scrollX, scrollY]; scrollTo(0, 0); return at;")
        try:
            if not wait_for(10, lambda: drawn(self.session.shot("monkey.png"), self.ratio)):
                raise Failure(f"{where}: the picture does not show the window")
        finally:
            self.session.script("scrollTo(arguments[0], arguments[1]);", *scrolled)

    def point(self, state):
        """Half the time a control's middle region, else anywhere on the page; in the view, as
        a finger or the mouse is."""
        width, height, _ = state["page"]
        if self.dice.random() < 0.5:
            # The part of each control's middle region that lies in the view, where the page is
            # scrolled or smaller than the window.
            targets = self.session.script("""
                return Array.from(document.getElementById(arguments[0])
                    .querySelectorAll("button, input")).map((e) => {
                        const r = e.getBoundingClientRect();
                        const left = Math.max(0, r.left + 0.1 * r.width);
                        const top = Math.max(0, r.top + 0.1 * r.height);
                        return [left, top, Math.min(innerWidth - 1, r.right - 0.1 * r.width) - left,
                                Math.min(innerHeight - 1, r.bottom - 0.1 * r.height) - top];
                    }).filter((r) => r[2] > 0 && r[3] > 0);""", ELEMENTS["mirror"])
            if targets:
                x, y, w, h = self.dice.choice(targets)
                return x + w * self.dice.random(), y + h * self.dice.random()
        return self.dice.uniform(0, width - 1), self.dice.uniform(0, height - 1)

    def kind(self):
        roll = self.dice.random() * sum(weight for _, weight in KINDS)
        for kind, weight in KINDS:
            roll -= weight
            if roll < 0:
                return kind
        return KINDS[-1][0]

    def step(self):
        self.events += 1
        self.dice = Dice(self.random)
        state = self.state()
        hands = self.hands
        self.saw(state)
        box_for = self.dice.randint(0, 12)
        if state["box"] and self.box_for is None:
            self.box_for = box_for
        if state["box"] and self.box_for <= 0:
            return self.close_box(state)
        if state["box"]:
            self.box_for -= 1
        kind = self.kind()
        if kind == "key":
            name = self.dice.choice(list(KEYS))
            self.note(f"key {name}")
            hands.key(name)
        elif kind in ("click", "pen", "right"):
            x, y = self.point(state)
            self.note(f"{kind} {x:.0f},{y:.0f}")
            hands.press(x, y, "pen" if kind == "pen" else "mouse",
                        "right" if kind == "right" else "left")
        elif kind in ("tap", "long"):
            x, y = self.point(state)
            self.note(f"{kind} {x:.0f},{y:.0f}")
            hands.touch("touchStart", x, y)
            if kind == "long":
                time.sleep(1)
            hands.touch("touchEnd")
        elif kind == "drag":
            x, y = self.point(state)
            points = [(x, y)] + [(max(0, x + self.dice.uniform(-250, 250)),
                                  max(0, y + self.dice.uniform(-30, 30))) for _ in range(3)]
            self.note(f"drag {[(round(a), round(b)) for a, b in points]}")
            hands.drag(points)
        elif kind == "wheel":
            x, y = self.point(state)
            dx, dy = self.dice.choice([0, 0, -120, 120]), self.dice.uniform(-400, 400)
            self.note(f"wheel {x:.0f},{y:.0f} by {dx:.0f},{dy:.0f}")
            hands.wheel(x, y, dx, dy)
        elif kind == "resize":
            self.resize(self.dice.randint(MIN_SIZE[0], MAX_SIZE[0]),
                        self.dice.randint(MIN_SIZE[1], MAX_SIZE[1]),
                        self.dice.choice(self.options.ratios)
                        if self.dice.random() < 0.5 else self.ratio)
        elif kind == "hide":
            self.hide(self.dice.uniform(0.1, 2))
        elif kind == "webgl":
            self.lose_webgl(self.dice.uniform(0.1, 3))

    def saw(self, state, *ratios):
        """Notes the ratios an open box is shown at, this one and those given."""
        if not state["box"]:
            self.box_for = self.box_ratios = None
        elif self.box_ratios is None:
            self.box_ratios = {self.ratio, *ratios}
        else:
            self.box_ratios.add(self.ratio)

    def box_checked(self):
        """Whether the open box has been shown only at ratios where it answers the mouse."""
        return self.box_ratios is not None and \
            self.box_ratios <= set(self.options.box_mouse_ratios)

    def resize(self, width, height, ratio):
        self.note(f"resize {width}x{height} at {ratio}")
        before = self.ratio
        self.saw(self.state())
        self.session.resize(width, height, ratio)
        self.ratio = ratio
        where = f"after a resize to {width} x {height} at {ratio}"
        if not wait_for(10, lambda: self.state()["page"] == [width, height, ratio]):
            raise Failure(f"{where}: the page is {self.state()['page']}")
        state = self.check(where)
        # A box that opened just before the resize was shown at the ratio before too.
        self.saw(state, before)
        if state["box"] and self.box_checked() and not wait_for(10, self.box_centred):
            state = self.state()
            raise Failure(f"{where}: the box at {state['box']} is not centred over the window "
                          f"at {state['window']}")
        self.check_drawn(where)

    def box_centred(self):
        state = self.state()
        return not state["box"] or box_centred(state)

    def close_box(self, state, dice=None):
        dice = dice or self.dice
        self.saw(state)
        count = state["watch"]["boxes"]
        # Where the box is not checked to answer the mouse, its element need not lie over it.
        closers = ["Enter"]
        if self.box_checked():
            closers += ["tap", "tap", "click", "click", "pen"]
        closer = dice.choice(closers)
        self.note(f"box: {closer} on OK")
        if closer == "Enter":
            self.hands.key("Enter")
        else:
            # A key sent just before may close the box meanwhile.
            if not wait_for(10, lambda: self.state()["ok"] or not self.state()["box"]):
                raise Failure("the box's OK has no element on the page")
            ok = self.state()["ok"]
            if not ok:
                self.box_for = self.box_ratios = None
                return
            # On a page smaller than the window, OK may lie outside the view: the pupil
            # scrolls to it first.
            page_width, page_height, _ = self.state()["page"]
            if not (0 <= ok[0] < page_width and 0 <= ok[1] < page_height):
                self.session.script("scrollBy(arguments[0], arguments[1]);",
                                    ok[0] - page_width / 2, ok[1] - page_height / 2)
                ok = self.state()["ok"] or ok
            x, y = ok
            if closer == "tap":
                self.hands.tap(x, y)
            else:
                self.hands.press(x, y, "pen" if closer == "pen" else "mouse")
        # Closed; or closed, and the next run put aside failed at once with a box of its own.
        if not wait_for(10, lambda: not self.state()["box"] or
                        self.state()["watch"]["boxes"] > count):
            state = self.state()
            raise Failure(f"the box does not close by {closer} at ratio {self.ratio} (focus "
                          f"on {state['active']}, box {state['box']}, OK {state['ok']})")
        self.closed[closer] += 1
        self.box_for = self.box_ratios = None

    def hide(self, seconds):
        """Another tab in front for a while, then this one again."""
        self.note(f"hidden for {seconds:.1f} s")
        browser = self.session.browser
        page = browser.current_window_handle
        browser.switch_to.new_window("tab")
        time.sleep(seconds)
        browser.close()
        browser.switch_to.window(page)
        self.hidden += 1
        if not wait_for(10, lambda: self.session.script(
                "return document.visibilityState") == "visible"):
            raise Failure("the page is not shown again")

    def lose_webgl(self, seconds):
        """The browser takes WebGL away and gives it back: the page starts anew."""
        self.note(f"WebGL lost for {seconds:.1f} s")
        state = self.check("before WebGL was lost")
        self.runs += state["watch"]["runs"]
        self.boxes += state["watch"]["boxes"]
        self.session.script(WEBGL, ELEMENTS["screen"], "loseContext")
        if not wait_for(30, lambda: not self.state()["shown"]):
            raise Failure("WebGL lost, the page still shows the window")
        time.sleep(seconds)
        self.session.script(WEBGL, ELEMENTS["screen"], "restoreContext")
        if not wait_for(120, lambda: self.state()["shown"] and self.state()["stack"]):
            raise Failure(f"WebGL back, the page did not start anew: {self.state()['status']!r}")
        self.reloads += 1
        self.loaded()
        self.check_drawn("after the page started anew")

    def probe(self):
        """At the probe's page size: no box, the picture, a key that moves a scroll bar, the
        stack where it was, and the heap noted."""
        self.probes += 1
        self.note("probe")
        self.resize(*PROBE_SIZE, 1)
        while self.state()["box"]:
            self.close_box(self.state(), Dice(self.box_random))
        hands = self.hands
        if not hands.to_scroll_bar():
            # The focus went elsewhere (another tab came and went): a click on the window's
            # empty part right of Start gives it back.
            hands.press(140, 90)
            hands.key("Tab")
            if not wait_for(5, lambda: self.state()["slider"] or self.state()["box"]):
                raise Failure("at a probe, Tab reaches no scroll bar")
        state = self.state()
        if state["slider"]:
            name, value, maximum = state["slider"]
            hands.key("ArrowLeft" if value == maximum else "ArrowRight")
            if not wait_for(10, lambda: self.state()["box"] or
                            (self.state()["slider"] or [0, value])[1] != value):
                raise Failure(f"at a probe, a key does not move the scroll bar {name!r}")
        state = self.check("at a probe")
        if state["stack"] != self.stack:
            raise Failure(f"at a probe, the program's stack moved from {self.stack} to "
                          f"{state['stack']}")
        self.heaps.append(state["heap"])
        if self.heaps[-1] > self.heaps[0] + HEAP_SLACK:
            raise Failure(f"the program's heap grows: {[h // 1024 for h in self.heaps]} KiB")
        js = self.session.browser.execute_cdp_cmd("Runtime.getHeapUsage", {})["usedSize"]
        minutes = (time.monotonic() - self.began) / 60
        self.curve.append((minutes, self.events, state["heap"], state["memory"], js))
        print(f"probe {self.probes:3}: {minutes:6.1f} min, {self.events:6} events, heap "
              f"{state['heap'] / 2**20:6.2f} MiB, memory {state['memory'] / 2**20:6.1f} MiB, "
              f"JS heap {js / 2**20:5.2f} MiB, stack {state['stack']}", flush=True)

    def stop_runs(self):
        """The speed to 0, so that every run still going ends with a box at its next step;
        those boxes closed, until none has come for two seconds."""
        self.resize(*PROBE_SIZE, 1)
        quiet_since = time.monotonic()
        keys = 0
        while time.monotonic() - quiet_since < 2:
            state = self.state()
            if state["box"]:
                self.close_box(state, Dice(self.box_random))
                quiet_since = time.monotonic()
                continue
            slider = state["slider"]
            if not slider or slider[0] != "Abwurfgeschwindigkeit" or slider[1] != 0:
                keys += 1
                if keys > 50:
                    raise Failure("the speed's scroll bar does not go to 0")
                self.hands.key("Home" if slider and slider[0] == "Abwurfgeschwindigkeit"
                               else "Tab")
                quiet_since = time.monotonic()
            time.sleep(0.05)

    def run(self):
        options = self.options
        deadline = self.began + 60 * options.minutes if options.minutes else None
        self.probe()
        while (self.events < options.events) if deadline is None \
                else (time.monotonic() < deadline):
            self.step()
            if self.events % 25 == 0:
                self.check(f"after: {self.log[-1] if self.log else 'the start'}")
            if self.events % options.probe_every == 0:
                self.probe()
        self.stop_runs()
        self.probe()


def fresh_plot(page, table):
    """A fresh page: 45 degrees and 50 m/s by keys, Enter, and the plot as the table's."""
    with open_page(page, head_script=WATCH) as (session, _):
        session.set_by_keys(45, 50)
        session.keys("Enter")
        wrong = plot_differs(session, table, os.environ["TAVENDOR_PLOT_AREA"])
        if wrong:
            raise Failure(f"on a fresh page the plot differs from tavendor-table --png in "
                          f"{wrong} pixels")
        if session.script("return window.watch.errors.length"):
            raise Failure(f"on a fresh page: {session.script('return window.watch.errors')}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--events", type=int, default=3000)
    parser.add_argument("--minutes", type=float)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--ratios", default="1,1.5,2,3",
                        type=lambda text: [float(r) for r in text.split(",")])
    parser.add_argument("--box-mouse-ratios", default="1",
                        type=lambda text: [float(r) for r in text.split(",")])
    parser.add_argument("--probe-every", type=int, default=200)
    parser.add_argument("page")
    parser.add_argument("table", nargs=argparse.REMAINDER)
    options = parser.parse_args()

    monkey = None
    try:
        with open_page(options.page, head_script=WATCH) as (session, _):
            session.resize(*PROBE_SIZE, 1)
            monkey = Monkey(session, options)
            monkey.run()
            state = monkey.check("at the end")
            runs = monkey.runs + state["watch"]["runs"]
            boxes = monkey.boxes + state["watch"]["boxes"]
            fresh_plot(options.page, options.table)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        if monkey:
            print(f"seed {options.seed}, events sent {monkey.events}; the last ones:",
                  file=sys.stderr)
            print("\n".join(monkey.log), file=sys.stderr)
        return 1

    heaps = [heap for _, _, heap, _, _ in monkey.curve]
    memories = [memory for _, _, _, memory, _ in monkey.curve]
    scripts = [js for _, _, _, _, js in monkey.curve]
    print(f"seed:              {options.seed}")
    print(f"events sent:       {monkey.events}")
    print(f"runs ended:        {runs}")
    print(f"error boxes:       {boxes}; closed by {json.dumps(monkey.closed)}")
    print(f"tab hidden:        {monkey.hidden} times")
    print(f"WebGL lost:        {monkey.reloads} times, each a page started anew")
    print(f"probes:            {monkey.probes}, a key moved a scroll bar at each")
    print(f"exceptions:        none")
    for name, values in (("program's heap", heaps), ("whole memory", memories),
                         ("JS heap", scripts)):
        print(f"{name + ':':19}start {values[0] / 2**20:.2f} MiB, peak {max(values) / 2**20:.2f}"
              f" MiB, end {values[-1] / 2**20:.2f} MiB")
    print(f"fresh page:        45 degrees, 50 m/s as tavendor-table --png")
    print(f"duration:          {(time.monotonic() - monkey.began) / 60:.1f} min")
    return 0


if __name__ == "__main__":
    sys.exit(main())
