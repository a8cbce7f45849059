#!/usr/bin/env python3
"""Every include runs down the house.

Reads each `#include "..."` of the source tree and fails, naming the file, the
line and the include, when a folder includes one it may not. The table below is
the only place that says who may include whom; the build runs this before it
compiles anything, and ctest runs it again.

Inside the platform no two files may need each other either: a file and its
header count as one unit, and a cycle of units in one folder fails. (A window
class's header and the files that define its handlers need each other by
design, so the game's folders are left out of this.)

usage: check_includes.py SOURCE_ROOT [--stamp FILE]
"""

import os
import re
import sys

# Each folder and the folders it may include besides itself; what those may
# include it may include too. The house from the top: app; then the game's
# rooms (flow, board, presentation, edit, console); main; the platform; rules.
BELOW = {
    "tests": ["app", "assets"],
    "bench": ["app", "tests"],
    "fuzz": ["app", "tests"],
    "app": ["flow", "board", "presentation", "edit", "console"],
    # The game reaches the console through its one door (console/Door.h).
    "flow": ["main", "console"],
    "presentation": ["main", "console"],
    "edit": ["main", "console"],
    "board": ["main"],
    "console": ["main"],
    "main": ["platform/widgets", "platform/accessibility", "platform/audio",
             "platform/display", "platform/system"],
    "platform/widgets": ["platform/accessibility", "platform/pictures"],
    "platform/accessibility": ["platform/core"],
    "platform/audio": ["platform/core"],
    "platform/display": ["platform/core"],
    "platform/system": ["platform/core"],
    "platform/pictures": ["platform/core"],
    "platform/core": ["rules"],
    # The asset generator draws to the screen's geometry and the data names.
    "assets": ["rules"],
    "rules": [],
}

# The folders whose files may not need each other round in a circle.
ACYCLIC = "platform"

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCES = (".cpp", ".h")


def allowed_rooms(below):
    """Each room with every room under it; raises on a cycle in the table."""
    done = {}

    def reach(room, path):
        if room in path:
            raise ValueError("the table goes round: " + " -> ".join(path + [room]))
        if room not in done:
            found = {room}
            for lower in below.get(room, []):
                found |= reach(lower, path + [room])
            done[room] = found
        return done[room]

    for room in below:
        reach(room, [])
    return done


def room_of(path, rooms):
    """The deepest room holding `path`, or None."""
    best = None
    for room in rooms:
        if path == room or path.startswith(room + "/"):
            if best is None or len(room) > len(best):
                best = room
    return best


def source_files(root, rooms):
    tops = {room.split("/")[0] for room in rooms}
    for top in sorted(tops):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if not d.startswith("."))
            for name in sorted(files):
                if name.endswith(SOURCES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def resolve(root, source, named):
    """What an include names: beside the file first, else from the root."""
    beside = os.path.normpath(os.path.join(os.path.dirname(source), named)).replace(os.sep, "/")
    if os.path.exists(os.path.join(root, beside)):
        return beside
    return os.path.normpath(named).replace(os.sep, "/")


def unit(path):
    return os.path.splitext(path)[0]


def unit_cycles(edges):
    """Cycles among the units of one room, each as a list of units."""
    cycles, state = [], {}

    def visit(node, stack):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                cycles.append(stack[stack.index(nxt):] + [nxt])
            elif nxt not in state:
                visit(nxt, stack)
        stack.pop()
        state[node] = "done"

    for node in sorted(edges):
        if node not in state:
            visit(node, [])
    return cycles


def check(root, below=BELOW):
    """The problems found, one line each."""
    reach = allowed_rooms(below)
    problems = []
    edges = {}
    for source in source_files(root, below):
        here = room_of(source, below)
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for match in INCLUDE.finditer(text):
            line = text.count("\n", 0, match.start()) + 1
            target = resolve(root, source, match.group(1))
            there = room_of(target, below)
            if there is None:
                continue
            if there not in reach[here]:
                problems.append(f'{source}:{line}: includes "{match.group(1)}": '
                                f"{here}/ may not include {there}/")
            elif there == here and room_of(here, [ACYCLIC]) and unit(target) != unit(source):
                edges.setdefault(unit(source), set()).add(unit(target))
    for cycle in unit_cycles(edges):
        problems.append("files that need each other: " + " -> ".join(cycle))
    return problems


def main(argv):
    args = argv[1:]
    stamp = None
    if "--stamp" in args:
        at = args.index("--stamp")
        stamp = args[at + 1]
        del args[at:at + 2]
    if len(args) != 1:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    problems = check(args[0])
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        return 1
    if stamp:
        with open(stamp, "w"):
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
