#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader learns from the running tavendor over AT-SPI.

  screen_reader_view.py tree    prints the application's tree, one line per object:
                                role 'name' x,y wxh (extents on the screen), indented by depth
  screen_reader_view.py focus   presses Tab (with xdotool) and prints the object that the
                                focus event names: role 'name' and its value if it has one,
                                then each labelled-by label
"""
import subprocess
import sys

import pyatspi
from gi.repository import GLib


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "tavendor":
            return app
    sys.exit("tavendor is not on the accessibility bus")


def describe(accessible):
    return f"{accessible.getRoleName()} '{accessible.name}'"


def tree(accessible, depth=0):
    try:
        extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        where = f" {extents.x},{extents.y} {extents.width}x{extents.height}"
    except NotImplementedError:
        where = ""
    print("  " * depth + describe(accessible) + where)
    for child in accessible:
        tree(child, depth + 1)


def focus():
    seen = []

    def on_focus(event):
        if event.detail1 != 1 or seen:
            return
        source = event.source
        try:
            seen.append(f"{describe(source)} = {source.queryValue().currentValue:g}")
        except NotImplementedError:
            seen.append(describe(source))
        for relation in source.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                for i in range(relation.getNTargets()):
                    seen.append("labelled by " + describe(relation.getTarget(i)))
        pyatspi.Registry.stop()

    def give_up():
        pyatspi.Registry.stop()
        return False

    application()  # the program is there before the key is pressed
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    GLib.timeout_add(200, lambda: subprocess.run(["xdotool", "key", "Tab"], check=True) and False)
    GLib.timeout_add_seconds(10, give_up)
    pyatspi.Registry.start()
    if not seen:
        sys.exit("no focus event within 10 s")
    print("\n".join(seen))


if __name__ == "__main__":
    {"tree": lambda: tree(application()), "focus": focus}[sys.argv[1]]()
