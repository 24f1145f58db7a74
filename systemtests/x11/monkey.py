#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Sends random user events from a fixed seed to a running tavendor, as a restless user would:
keys, clicks and drags on the controls, resizes down to 1 x 1, minimise and restore. It closes
the error boxes that come up. At the end it stops the runs still going the way a user can (the
speed to 0 makes each of them end with an error box), checks that the labels match the scroll
bars, closes the window and waits for the program to end. Prints its figures.

The program is read only from outside: X through python3-xlib, its controls through the screen
reader's interface (AT-SPI), its memory through /proc.

The runs' lengths come from tavendor-table, which steps a run as the window does.

Usage: monkey.py --pid PID --window XID --table TAVENDOR_TABLE [--events N] [--seed S]
                 [--peak-rss-mb MB]
"""

import argparse
import functools
import random
import subprocess
import sys
import time
from pathlib import Path

import pyatspi
from gi.repository import GLib
import Xlib.X
import Xlib.XK
import Xlib.display
import Xlib.error
import Xlib.ext.xtest
import Xlib.protocol.event
import Xlib.Xutil

sys.dont_write_bytecode = True  # no cache files in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "harness"))
from dice import Dice

KEYS = ["Tab", "shift+Tab", "Left", "Right", "Up", "Down", "Prior", "Next", "Home", "End",
        "Return", "space", "Escape"]
# How a user gets rid of an error box.
BOX_CLOSERS = ["Return", "Escape", "space", "alt+F4"]
STEP_SECONDS = 0.016
# Between two events: a fast user, and about half a minute for a thousand events.
PAUSE_SECONDS = 0.025
ANGLE_CAPTION = ("Abwurfwinkel  = ", "  Grad", "Abwurfwinkel")
SPEED_CAPTION = ("Abgeschwindigkeit = ", "  m/s", "Abwurfgeschindigkeit")


class Failure(Exception):
    pass


TABLE = "tavendor-table"


@functools.lru_cache(maxsize=None)
def run_steps(angle, speed):
    """How many 16 ms waits a run takes at a constant speed, or None where it fails at once:
    one after each point but one that ends below the ground, as tavendor-table --summary says."""
    summary = subprocess.run([TABLE, "--summary", str(angle), str(speed)], check=True,
                             capture_output=True, text=True).stdout
    lines = {line.split(maxsplit=1)[0]: line.split(maxsplit=1)[1]
             for line in summary.splitlines() if line.startswith("  ")}
    if not lines["Punkte"][0].isdigit():
        return None
    points = int(lines["Punkte"])
    return points - 1 if lines["Ende"] == "unter der Bodenlinie" else points


class Screen:
    """The X server, asked and driven as xdotool would (XTEST and the window manager's
    protocols), from within the process: a command per event would be too slow."""

    def __init__(self):
        self.display = Xlib.display.Display()
        self.root = self.display.screen().root
        self.atoms = {}

    def atom(self, name):
        if name not in self.atoms:
            self.atoms[name] = self.display.intern_atom(name)
        return self.atoms[name]

    def property(self, window, name):
        reply = window.get_full_property(self.atom(name), Xlib.X.AnyPropertyType)
        return reply.value if reply else None

    def windows_named(self, title):
        """The visible windows of the window manager's list with this title."""
        found = []
        for xid in self.property(self.root, "_NET_CLIENT_LIST") or []:
            window = self.display.create_resource_object("window", xid)
            try:
                name = self.property(window, "_NET_WM_NAME")
                if name is not None and name.decode() == title \
                        and window.get_attributes().map_state == Xlib.X.IsViewable:
                    found.append(xid)
            except Xlib.error.XError:
                pass  # gone meanwhile
        return found

    def active(self):
        value = self.property(self.root, "_NET_ACTIVE_WINDOW")
        return value[0] if value else None

    def client(self, xid):
        """A window's client area on the screen: x, y, width, height."""
        window = self.display.create_resource_object("window", xid)
        geometry = window.get_geometry()
        origin = window.translate_coords(self.root, 0, 0)
        return -origin.x, -origin.y, geometry.width, geometry.height

    def ask_window_manager(self, xid, name, data):
        event = Xlib.protocol.event.ClientMessage(
            window=self.display.create_resource_object("window", xid),
            client_type=self.atom(name), data=(32, (data + [0] * 5)[:5]))
        self.root.send_event(event, event_mask=Xlib.X.SubstructureRedirectMask
                             | Xlib.X.SubstructureNotifyMask)
        self.display.sync()

    def activate(self, xid):
        self.ask_window_manager(xid, "_NET_ACTIVE_WINDOW", [2, Xlib.X.CurrentTime])
        deadline = time.monotonic() + 1
        while self.active() != xid and time.monotonic() < deadline:
            time.sleep(0.01)

    def minimise(self, xid):
        self.ask_window_manager(xid, "WM_CHANGE_STATE", [Xlib.Xutil.IconicState])

    def resize(self, xid, width, height):
        self.display.create_resource_object("window", xid).configure(width=width, height=height)
        self.display.sync()

    def key(self, chord):
        """Presses a key such as "Tab" or "shift+Tab", the modifiers first."""
        names = [{"shift": "Shift_L", "alt": "Alt_L"}.get(n, n) for n in chord.split("+")]
        codes = [self.display.keysym_to_keycode(Xlib.XK.string_to_keysym(n)) for n in names]
        for code in codes:
            Xlib.ext.xtest.fake_input(self.display, Xlib.X.KeyPress, code)
        for code in reversed(codes):
            Xlib.ext.xtest.fake_input(self.display, Xlib.X.KeyRelease, code)
        self.display.sync()

    def move(self, x, y):
        Xlib.ext.xtest.fake_input(self.display, Xlib.X.MotionNotify, x=x, y=y)
        self.display.sync()

    def button(self, down):
        kind = Xlib.X.ButtonPress if down else Xlib.X.ButtonRelease
        Xlib.ext.xtest.fake_input(self.display, kind, 1)
        self.display.sync()


class Program:
    """The running tavendor as seen from outside."""

    def __init__(self, pid, window, screen):
        self.pid = pid
        self.window = window
        self.screen = screen

    def alive(self):
        try:
            with open(f"/proc/{self.pid}/stat") as stat:
                return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
        except FileNotFoundError:
            return False

    def memory_kb(self, field):
        with open(f"/proc/{self.pid}/status") as status:
            for line in status:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        raise Failure(f"no {field} for the program")

    def boxes(self):
        return [w for w in self.screen.windows_named("tavendor") if w != self.window]

    def active(self):
        return self.screen.active() == self.window

    def client(self):
        return self.screen.client(self.window)


class Controls:
    """The main window's controls through AT-SPI."""

    def __init__(self, pid, wait_seconds):
        deadline = time.monotonic() + wait_seconds
        while True:
            self.app = next((a for a in pyatspi.Registry.getDesktop(0)
                             if a is not None and a.get_process_id() == pid), None)
            if self.app is not None:
                self.scroll_bars = pyatspi.findAllDescendants(
                    self.app, lambda o: o.getRole() == pyatspi.ROLE_SCROLL_BAR)
                self.angle_bar = self.bar("Abwurfwinkel", 90)
                self.speed_bar = self.bar("Abwurfgeschwindigkeit", 100)
                buttons = pyatspi.findAllDescendants(
                    self.app,
                    lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "Start")
                self.button = buttons[0] if buttons else None
                if self.angle_bar and self.speed_bar and self.button:
                    return
            if time.monotonic() > deadline:
                raise Failure("the controls do not show over AT-SPI")
            time.sleep(0.2)

    def bar(self, name, maximum):
        """A scroll bar by its name, or while it has none, by its range."""
        named = [b for b in self.scroll_bars if b.name == name]
        if named:
            return named[0]
        ranged = [b for b in self.scroll_bars if b.queryValue().maximumValue == maximum]
        return ranged[0] if len(ranged) == 1 else None

    def labels(self):
        """The captions of the static texts (Qt shows them as labels) that are ours."""
        return [o.name for o in pyatspi.findAllDescendants(
                    self.app, lambda o: o.getRole() == pyatspi.ROLE_LABEL)
                if o.name.startswith(("Abwurf", "Abgeschw"))]

    @staticmethod
    def value(control):
        return round(control.queryValue().currentValue)

    @staticmethod
    def extents(control):
        return control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)

    @staticmethod
    def focused(control):
        return control.getState().contains(pyatspi.STATE_FOCUSED)


class RunModel:
    """Estimates how deeply runs nest: the latest run started goes on alone, for as long as its
    path takes at the speed of its start, and stands still while an error box is open."""

    def __init__(self):
        self.stack = []  # seconds left of each run going, the innermost last
        self.boxes_due = 0  # runs that fail at their first step
        self.deepest = 0
        self.then = time.monotonic()

    def advance(self, box_was_open):
        now = time.monotonic()
        elapsed, self.then = now - self.then, now
        while not box_was_open and elapsed > 0 and self.stack:
            spent = min(self.stack[-1], elapsed)
            self.stack[-1] -= spent
            elapsed -= spent
            if self.stack[-1] <= 0:
                self.stack.pop()

    def started(self, angle, speed):
        steps = run_steps(angle, speed)
        if steps is None:
            self.boxes_due += 1
            self.deepest = max(self.deepest, len(self.stack) + 1)
        else:
            self.stack.append(steps * STEP_SECONDS)
            self.deepest = max(self.deepest, len(self.stack))

    def box_came(self):
        # An error ends the innermost run.
        if self.boxes_due:
            self.boxes_due -= 1
        elif self.stack:
            self.stack.pop()


class Monkey:
    def __init__(self, program, controls, seed):
        self.program = program
        self.screen = program.screen
        self.controls = controls
        self.random = random.Random(seed)
        self.dice = Dice(self.random)
        # Closing a box depends on when it comes: a source of its own.
        self.box_random = random.Random(seed + 1)
        self.model = RunModel()
        self.minimised = False
        self.events = 0
        self.runs = 0
        self.boxes_closed = 0
        self.known_boxes = set()
        self.late_boxes = 0
        self.log = []

    def note(self, text):
        self.log.append(f"{self.events}: {text}")
        del self.log[:-30]

    def check_alive(self, what):
        if not self.program.alive():
            raise Failure(f"the program died {what}")

    def look_for_boxes(self):
        boxes = self.program.boxes()
        self.model.advance(bool(self.known_boxes))
        for box in set(boxes) - self.known_boxes:
            self.model.box_came()
        self.known_boxes = set(boxes)
        return boxes

    def close_box(self, box):
        for _ in range(20):
            closer = self.box_random.choice(BOX_CLOSERS)
            self.note(f"box {box}: {closer}")
            self.screen.activate(box)
            self.screen.key(closer)
            for _ in range(20):
                time.sleep(0.02)
                if box not in self.program.boxes():
                    self.boxes_closed += 1
                    return
            self.check_alive("with an error box open")
        raise Failure(f"error box {box} does not close")

    def restore(self):
        self.note("restore")
        self.screen.activate(self.program.window)
        self.minimised = False

    def point_in(self, extents):
        """A random point of a control that lies in the client area, or None."""
        cx, cy, cw, ch = self.program.client()
        x0, y0 = max(extents.x, cx), max(extents.y, cy)
        x1 = min(extents.x + extents.width, cx + cw)
        y1 = min(extents.y + extents.height, cy + ch)
        if x1 - x0 < 1 or y1 - y0 < 1:
            return None
        return self.dice.randrange(x0, x1), self.dice.randrange(y0, y1)

    def start_pressed(self):
        self.runs += 1
        angle = self.controls.value(self.controls.angle_bar)
        speed = self.controls.value(self.controls.speed_bar)
        self.model.started(angle, speed)

    def key(self):
        key = self.dice.choice(KEYS)
        if not self.minimised and not self.program.active():
            self.screen.activate(self.program.window)
        reaches = not self.minimised
        if reaches and key == "space":
            reaches = self.controls.focused(self.controls.button)
        elif key != "Return":
            reaches = False
        self.note(f"key {key}")
        self.screen.key(key)
        if reaches:
            self.start_pressed()

    def click(self):
        target = self.dice.choice(
            [self.controls.button, self.controls.angle_bar, self.controls.speed_bar, None])
        point = None
        if target is not None:
            point = self.point_in(self.controls.extents(target))
        if point is None:
            cx, cy, cw, ch = self.program.client()
            point = self.dice.randrange(cx, cx + cw), self.dice.randrange(cy, cy + ch)
            target = None
        self.note(f"click {point}")
        self.screen.move(*point)
        self.screen.button(True)
        self.screen.button(False)
        if target is self.controls.button:
            self.start_pressed()

    def drag(self):
        bar = self.dice.choice([self.controls.angle_bar, self.controls.speed_bar])
        extents = self.controls.extents(bar)
        start = self.point_in(extents)
        if start is None:
            return self.click()
        middle = start[0] + self.dice.randint(-80, 80), start[1] + self.dice.randint(-10, 10)
        end = start[0] + self.dice.randint(-250, 250), start[1] + self.dice.randint(-30, 30)
        end = max(end[0], 0), max(end[1], 0)
        self.note(f"drag {start} {middle} {end}")
        self.screen.move(*start)
        self.screen.button(True)
        for point in (middle, end):
            time.sleep(0.02)
            self.screen.move(*point)
        self.screen.button(False)

    def resize(self):
        if self.dice.random() < 0.1:
            width, height = 1, 1
        elif self.dice.random() < 0.3:
            width, height = self.dice.randint(1, 60), self.dice.randint(1, 60)
        else:
            width, height = self.dice.randint(1, 1000), self.dice.randint(1, 700)
        self.note(f"resize {width}x{height}")
        self.screen.resize(self.program.window, width, height)

    def minimise(self):
        self.note("minimise")
        self.screen.minimise(self.program.window)
        self.minimised = True

    def step(self):
        boxes = self.look_for_boxes()
        if boxes:
            self.close_box(boxes[0])
            return
        self.events += 1
        self.dice = Dice(self.random)
        if self.minimised:
            # Back from the taskbar after a little while.
            if self.dice.random() < 0.3:
                self.restore()
            else:
                self.key()
            return
        roll = self.dice.random()
        if roll < 0.60:
            self.key()
        elif roll < 0.78:
            self.click()
        elif roll < 0.88:
            self.drag()
        elif roll < 0.96:
            self.resize()
        else:
            self.minimise()

    def run(self, count):
        while self.events < count:
            self.step()
            self.check_alive("after: " + (self.log[-1] if self.log else "the start"))
            time.sleep(PAUSE_SECONDS)

    def stop_runs(self):
        """Sets the speed to 0, so that every run still going ends with an error box at its
        next step; closes those boxes. Returns how many runs were still going."""
        if self.minimised:
            self.restore()
        self.screen.resize(self.program.window, 720, 480)
        stopped = 0
        keys = 0
        quiet_since = time.monotonic()
        while time.monotonic() - quiet_since < 1.5:
            self.check_alive("while stopping the runs")
            boxes = self.look_for_boxes()
            if boxes:
                self.close_box(boxes[0])
                stopped += 1
                quiet_since = time.monotonic()
                continue
            if self.controls.value(self.controls.speed_bar) != 0:
                if not self.program.active():
                    self.screen.activate(self.program.window)
                keys += 1
                if keys > 50:
                    raise Failure("the speed scroll bar does not go to 0")
                key = "Home" if self.controls.focused(self.controls.speed_bar) else "Tab"
                self.note(f"stopping: key {key}")
                self.screen.key(key)
                quiet_since = time.monotonic()
            time.sleep(0.05)
        return stopped

    def check_labels(self):
        """Each label shows its scroll bar's position, or its first caption while that is 0."""
        captions = self.controls.labels()
        angle = self.controls.value(self.controls.angle_bar)
        speed = self.controls.value(self.controls.speed_bar)
        print(f"scroll bars:       angle {angle}, speed {speed}")
        if not captions:
            print("labels:            SKIPPED, the labels do not show over AT-SPI")
            return
        print(f"labels:            {captions}")
        for (prefix, suffix, first), value in ((ANGLE_CAPTION, angle), (SPEED_CAPTION, speed)):
            expected = {prefix + str(value) + suffix} | ({first} if value == 0 else set())
            if not expected & set(captions):
                raise Failure(f"no label reads {' or '.join(map(repr, expected))}")

    def close(self, wait_seconds):
        """Closes the window and waits for the program to end. A run that was missed while
        stopping them still ends with an error box at once; that box is closed too."""
        deadline = time.monotonic() + wait_seconds
        asked = 0
        while self.program.alive():
            if time.monotonic() > deadline:
                raise Failure(f"the program still runs {wait_seconds} s after closing")
            boxes = self.program.boxes()
            if boxes:
                self.close_box(boxes[0])
                self.late_boxes += 1
            elif time.monotonic() > asked + 3:
                # Once more in case an error box took the first Alt+F4.
                if not self.program.active():
                    self.screen.activate(self.program.window)
                self.note("key alt+F4")
                self.screen.key("alt+F4")
                asked = time.monotonic()
            time.sleep(0.05)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--window", type=int, required=True)
    parser.add_argument("--table", required=True, help="the tavendor-table to ask for runs")
    parser.add_argument("--events", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=8)
    parser.add_argument("--peak-rss-mb", type=float, help="fail when the peak RSS exceeds it")
    args = parser.parse_args()

    global TABLE
    TABLE = args.table
    program = Program(args.pid, args.window, Screen())
    began = time.monotonic()
    monkey = None
    try:
        controls = Controls(args.pid, 20)
        rss_start = program.memory_kb("VmRSS")
        monkey = Monkey(program, controls, args.seed)
        monkey.run(args.events)
        still_going = monkey.stop_runs()
        monkey.check_labels()
        rss_end = program.memory_kb("VmRSS")
        rss_peak = program.memory_kb("VmHWM")
        monkey.close(20)
    except (Failure, Xlib.error.XError, GLib.Error) as failure:
        if not isinstance(failure, Failure) and not program.alive():
            failure = "the program died"
        print(f"FAIL: {failure}", file=sys.stderr)
        if monkey:
            print(f"seed {args.seed}, events sent {monkey.events}; the last ones:", file=sys.stderr)
            print("\n".join(monkey.log), file=sys.stderr)
        return 1

    print(f"seed:              {args.seed}")
    print(f"events sent:       {monkey.events}")
    print(f"runs started:      {monkey.runs}")
    print(f"deepest nesting:   {monkey.model.deepest} (estimated)")
    print(f"runs at the end:   {still_going + monkey.late_boxes} (each stopped with an error box)")
    print(f"error boxes:       {monkey.boxes_closed} closed")
    print(f"RSS start:         {rss_start / 1024:.1f} MB")
    print(f"RSS peak:          {rss_peak / 1024:.1f} MB")
    print(f"RSS end:           {rss_end / 1024:.1f} MB")
    print(f"duration:          {time.monotonic() - began:.1f} s")
    if args.peak_rss_mb and rss_peak / 1024 > args.peak_rss_mb:
        print(f"FAIL: peak RSS above {args.peak_rss_mb} MB", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
