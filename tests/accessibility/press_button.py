#!/usr/bin/env python3
"""Presses a push button of the program with the given process id as a screen
reader does, and tells how long the program kept the reader waiting.

press_button.py PID WAIT NAME TEXT

Prints "pressed\tSECONDS" (and "failed\tMESSAGE" if the call failed), then
waits up to WAIT seconds for an object whose name or description holds TEXT
and prints "seen\tROLE\tNAME". Exits with 1 if the program or the button is
never found."""

import sys
import time

import pyatspi

from read_tree import clean, find_application


def find(acc, wanted):
    """The first object under acc, tables' cells left out, that wanted accepts."""
    if wanted(acc):
        return acc
    if acc.getRole() == pyatspi.ROLE_TABLE:
        return None
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        found = find(child, wanted) if child is not None else None
        if found is not None:
            return found
    return None


def press_index(action):
    for i in range(action.nActions):
        if action.getName(i).lower() == "press":
            return i
    return 0


def main():
    pid, seconds, name, text = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3], sys.argv[4]
    app = find_application(pid, seconds)
    if app is None:
        print("no application with process id %d on the accessibility bus" % pid, file=sys.stderr)
        return 1
    button = find(app, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == name)
    if button is None:
        print("no push button named %s" % name, file=sys.stderr)
        return 1
    action = button.queryAction()
    start = time.monotonic()
    try:
        action.doAction(press_index(action))
    except Exception as e:  # the bus gives up on a call the program never answers
        print("failed\t%s" % clean(str(e)), flush=True)
    print("pressed\t%.3f" % (time.monotonic() - start), flush=True)

    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        seen = find(app, lambda a: text in (a.name or "") or text in (a.description or ""))
        if seen is not None:
            print("\t".join(["seen", seen.getRoleName(), clean(seen.name)]), flush=True)
            return 0
        time.sleep(0.2)
    return 0


if __name__ == "__main__":
    sys.exit(main())
