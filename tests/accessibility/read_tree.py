#!/usr/bin/env python3
"""Prints what a screen reader finds of the program with the given process id,
one line per object: role, name and description, tab-separated; a table adds
its size and then one line per cell by row and column: its role and name, with
its focused and selected states.

read_tree.py PID WAIT            the tree, once the program is on the bus
read_tree.py PID WAIT LISTEN     then, for LISTEN seconds, every change of a
                                 description the program announces ("changed"),
                                 every object it focuses ("focused") and every
                                 notification it shows ("said")

Waits up to WAIT seconds for the program to appear on the accessibility bus;
exits with 1 if it never does."""

import sys
import time

import pyatspi
from gi.repository import GLib


def find_application(pid, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == pid and app.childCount > 0:
                return app
        time.sleep(0.2)
    return None


def clean(text):
    return (text or "").replace("\t", " ").replace("\n", " ")


def show(acc, out):
    role = acc.getRoleName()
    print("\t".join(["node", role, clean(acc.name), clean(acc.description)]), file=out)
    if acc.getRole() == pyatspi.ROLE_TABLE:
        table = acc.queryTable()
        print("\t".join(["table", clean(acc.name), str(table.nRows), str(table.nColumns), str(acc.childCount)]),
              file=out)
        for row in range(table.nRows):
            for column in range(table.nColumns):
                cell = table.getAccessibleAt(row, column)
                states = cell.getState()
                marks = [name for name, state in (("focused", pyatspi.STATE_FOCUSED),
                                                  ("selected", pyatspi.STATE_SELECTED)) if states.contains(state)]
                print("\t".join(["cell", str(row), str(column), cell.getRoleName(), clean(cell.name),
                                 ",".join(marks)]), file=out)
        return
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            show(child, out)


def listen(pid, seconds):
    def changed(event):
        source = event.source
        if source is not None and source.get_process_id() == pid:
            print("\t".join(["changed", source.getRoleName(), clean(source.name), clean(source.description)]),
                  flush=True)

    def focused(event):
        source = event.source
        if event.detail1 == 1 and source is not None and source.get_process_id() == pid:
            print("\t".join(["focused", source.getRoleName(), clean(source.name)]), flush=True)

    def shown(event):
        source = event.source
        if event.detail1 == 1 and source is not None and source.get_process_id() == pid \
                and source.getRole() == pyatspi.ROLE_NOTIFICATION:
            source.clearCache()  # its words are new each time it shows
            print("\t".join(["said", clean(source.name)]), flush=True)

    pyatspi.Registry.registerEventListener(changed, "object:property-change:accessible-description")
    pyatspi.Registry.registerEventListener(shown, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    print("listening", flush=True)
    pyatspi.Registry.start()


def main():
    pid = int(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20
    app = find_application(pid, seconds)
    if app is None:
        print("no application with process id %d on the accessibility bus" % pid, file=sys.stderr)
        return 1
    show(app, sys.stdout)
    sys.stdout.flush()
    if len(sys.argv) > 3:
        listen(pid, float(sys.argv[3]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
