#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Measures what the animation of a run costs a running tavendor: a run at 45 degrees and
50 m/s (388 steps, 387 waits of 16 ms: a floor of 6.192 s), started by the keyboard several
times, and the window shown with nothing happening, before the runs and after them. Prints the
figures of every run and their medians; asserts nothing.

The program is read only from outside: its processor time and context switches from /proc (all
its threads), the plot's progress from the pixels that the X server holds for its window.

Usage: animation_bench.py --pid PID --window XID [--runs N] [--idle-seconds S]
"""

import argparse
import glob
import statistics
import sys
import time

import Xlib.X
import Xlib.XK
import Xlib.display
import Xlib.ext.xtest
import Xlib.protocol.event

STEPS = 388
FLOOR_SECONDS = (STEPS - 1) * 0.016
# Drawn with the axes, before the first wait: a pixel of the ground line.
AXES_PIXEL = (550, 400)
# Drawn only by the last segment, from (487, 400) to (488, 402), below the ground line; which
# of the two columns Qt's line takes is its own choice.
LAST_PIXELS = ((487, 401), (488, 401))
POLL_SECONDS = 0.002


class Program:
    """The running tavendor: its threads in /proc and its window in the X server."""

    def __init__(self, pid, xid):
        self.pid = pid
        self.display = Xlib.display.Display()
        self.window = self.display.create_resource_object("window", xid)
        self.root = self.display.screen().root

    def threads(self, name):
        return glob.glob(f"/proc/{self.pid}/task/*/{name}")

    def processor_seconds(self):
        """The time all threads have run, to the nanosecond where the kernel keeps it."""
        total = 0
        for path in self.threads("schedstat"):
            try:
                with open(path) as schedstat:
                    total += int(schedstat.read().split()[0])
            except (FileNotFoundError, ProcessLookupError):
                pass  # a thread that has just ended
        return total / 1e9

    def switches(self, field="voluntary_ctxt_switches"):
        total = 0
        for path in self.threads("status"):
            try:
                with open(path) as status:
                    for line in status:
                        if line.startswith(field + ":"):
                            total += int(line.split()[1])
            except (FileNotFoundError, ProcessLookupError):
                pass
        return total

    def key(self, name, times=1):
        code = self.display.keysym_to_keycode(Xlib.XK.string_to_keysym(name))
        for _ in range(times):
            Xlib.ext.xtest.fake_input(self.display, Xlib.X.KeyPress, code)
            Xlib.ext.xtest.fake_input(self.display, Xlib.X.KeyRelease, code)
            self.display.sync()
            time.sleep(0.005)

    def activate(self):
        event = Xlib.protocol.event.ClientMessage(
            window=self.window, client_type=self.display.intern_atom("_NET_ACTIVE_WINDOW"),
            data=(32, [2, Xlib.X.CurrentTime, 0, 0, 0]))
        self.root.send_event(event, event_mask=Xlib.X.SubstructureRedirectMask
                             | Xlib.X.SubstructureNotifyMask)
        self.display.sync()

    def resize(self, width, height):
        self.window.configure(width=width, height=height)
        self.display.sync()
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            geometry = self.window.get_geometry()
            if (geometry.width, geometry.height) == (width, height):
                return
            time.sleep(0.01)
        sys.exit(f"the window did not take the size {width}x{height}")

    def black(self, points):
        """Which of the points are black on the screen, read in one request."""
        left = min(x for x, _ in points)
        top = min(y for _, y in points)
        width = max(x for x, _ in points) - left + 1
        height = max(y for _, y in points) - top + 1
        data = self.window.get_image(left, top, width, height, Xlib.X.ZPixmap,
                                     0xFFFFFFFF).data
        found = []
        for x, y in points:
            offset = ((y - top) * width + (x - left)) * 4
            found.append(max(data[offset:offset + 3]) < 64)
        return found


def idle(program, seconds):
    before = program.switches()
    time.sleep(seconds)
    return (program.switches() - before) / seconds


def run(program):
    """One run from a clean plot; returns its figures."""
    # Shrinking the window cuts the plot off; enlarging it shows background where it was.
    program.resize(200, 150)
    time.sleep(0.2)
    program.resize(720, 480)
    points = [AXES_PIXEL, *LAST_PIXELS]
    deadline = time.monotonic() + 5
    while any(program.black(points)):
        if time.monotonic() > deadline:
            sys.exit("the plot stays after the window was shrunk and enlarged")
        time.sleep(0.05)
    time.sleep(0.5)

    cpu = program.processor_seconds()
    switches = program.switches()
    pressed = time.monotonic()
    program.key("Return")
    axes = None
    while True:
        now = time.monotonic()
        axes_black, *last = program.black(points)
        if axes is None and axes_black:
            axes = now
        if any(last):
            break
        if now - pressed > 30:
            sys.exit("the run did not end within 30 s")
        time.sleep(POLL_SECONDS)
    ended = time.monotonic()
    cpu = program.processor_seconds() - cpu
    switches = program.switches() - switches
    return {
        "cpu_percent": 100 * cpu / (ended - pressed),
        "cpu_us_per_step": 1e6 * cpu / STEPS,
        "switches_per_step": switches / STEPS,
        "pacing": (ended - (axes or pressed)) / FLOOR_SECONDS,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--window", type=lambda text: int(text, 0), required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle-seconds", type=float, default=5)
    parser.add_argument("--name", default="tavendor")
    arguments = parser.parse_args()

    program = Program(arguments.pid, arguments.window)
    program.resize(720, 480)
    program.activate()
    time.sleep(1)
    wakeups = idle(program, arguments.idle_seconds)

    # Angle 45 and speed 50 from the keyboard; the focus starts on Start.
    program.key("Tab")
    program.key("Right", 45)
    program.key("Tab")
    program.key("Right", 50)
    time.sleep(0.5)

    runs = []
    for number in range(1, arguments.runs + 1):
        figures = run(program)
        runs.append(figures)
        print(f"  run {number}: {figures['cpu_percent']:.2f} % of a core, "
              f"{figures['cpu_us_per_step']:.0f} us and "
              f"{figures['switches_per_step']:.2f} voluntary switches per step, "
              f"pacing {figures['pacing']:.4f} x the floor", flush=True)

    time.sleep(1)
    wakeups_after = idle(program, arguments.idle_seconds)

    def median(key):
        return statistics.median(r[key] for r in runs)

    print(f"{arguments.name}: medians of {len(runs)} runs at 45 degrees, 50 m/s "
          f"({STEPS} steps, floor {FLOOR_SECONDS:.3f} s)")
    print(f"  processor time           {median('cpu_percent'):8.2f} % of a core")
    print(f"  processor time per step  {median('cpu_us_per_step'):8.0f} us")
    print(f"  voluntary switches/step  {median('switches_per_step'):8.2f}")
    print(f"  pacing                   {median('pacing'):8.4f} x the floor")
    print(f"  idle wake-ups            {wakeups:8.2f} per second over "
          f"{arguments.idle_seconds:g} s, window shown")
    print(f"  idle wake-ups after runs {wakeups_after:8.2f} per second over "
          f"{arguments.idle_seconds:g} s")


if __name__ == "__main__":
    main()
