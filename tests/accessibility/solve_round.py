#!/usr/bin/env python3
"""Solves the round under way in the program with the given process id as a
blind player would: it knows only what the screen reader finds. Each cell of
the board's table is named by its place and the place its piece belongs
("row 1, column 1: piece of row 3, column 3", or its place and "in place"),
numbers as digits; the keyboard's cursor is the focused cell.

solve_round.py PID WAIT

Waits up to WAIT seconds for the round to be played (a cell focused); then,
while some piece is away from home, moves the cursor with the arrow keys to
it, picks it with Return, moves to where it belongs and swaps with Return,
each time waiting for the tree to show the step. Prints "swapped\tN" when
every cell says its piece is home; exits with 1 and says why otherwise."""

import re
import subprocess
import sys
import time

import pyatspi

from read_tree import find_application


def find_table(acc):
    if acc.getRole() == pyatspi.ROLE_TABLE:
        return acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        found = find_table(child) if child is not None else None
        if found is not None:
            return found
    return None


class Board:
    def __init__(self, table):
        self.table = table
        self.grid = table.queryTable()

    def cells(self):
        """(row, column) -> (name, focused, selected), read afresh."""
        self.table.clearCache()
        read = {}
        for row in range(self.grid.nRows):
            for column in range(self.grid.nColumns):
                cell = self.grid.getAccessibleAt(row, column)
                cell.clearCache()
                states = cell.getState()
                read[row, column] = (cell.name or "", states.contains(pyatspi.STATE_FOCUSED),
                                     states.contains(pyatspi.STATE_SELECTED))
        return read


def home_of(place, name):
    """Where the piece on the cell at `place` belongs, from the cell's name."""
    numbers = [int(n) - 1 for n in re.findall(r"\d+", name)]
    if len(numbers) not in (2, 4) or tuple(numbers[:2]) != place:
        raise ValueError("a cell at %s named %r" % (place, name))
    return tuple(numbers[2:]) if len(numbers) == 4 else place


def focused(cells):
    found = [place for place, (_, focus, _) in cells.items() if focus]
    return found[0] if len(found) == 1 else None


def wait_for(board, done, seconds=10, fail=True):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        cells = board.cells()
        if done(cells):
            return cells
        time.sleep(0.02)
    if fail:
        raise TimeoutError("the board never showed the step")
    return None


def keys(*names):
    if names:
        subprocess.run(["xdotool", "key", "--delay", "20"] + list(names), check=True)


# A screen reader sees each key before the program does, and under load a key
# may come late or not at all: each step is tried again from what the board
# shows, a few times.
TRIES = 5


def go_to(board, cells, place):
    """Moves the cursor to `place` with the arrows, following the focused cell."""
    for _ in range(TRIES):
        at = focused(cells)
        if at == place:
            return cells
        rows, columns = place[0] - at[0], place[1] - at[1]
        keys(*(["Down"] * rows if rows > 0 else ["Up"] * -rows),
             *(["Right"] * columns if columns > 0 else ["Left"] * -columns))
        cells = wait_for(board, lambda c: focused(c) == place, 2, fail=False) or board.cells()
    raise TimeoutError("the cursor never reached %s" % (place,))


def press(board, done):
    """Return on the cursor's cell, until the board shows `done`."""
    for _ in range(TRIES):
        keys("Return")
        cells = wait_for(board, done, 2, fail=False)
        if cells is not None:
            return cells
    raise TimeoutError("Return never took")


def selected(cells):
    found = [place for place, (_, _, picked) in cells.items() if picked]
    return found[0] if found else None


def main():
    pid, seconds = int(sys.argv[1]), float(sys.argv[2])
    app = find_application(pid, seconds)
    table = find_table(app) if app is not None else None
    if table is None:
        print("no board table in the program with process id %d" % pid, file=sys.stderr)
        return 1
    board = Board(table)
    try:
        cells = wait_for(board, lambda c: focused(c) is not None, seconds)
        swaps = 0
        while True:
            away = [place for place, (name, _, _) in sorted(cells.items()) if home_of(place, name) != place]
            if not away:
                break
            # A pick left over from a key that came late is dropped first.
            stray = selected(cells)
            if stray is not None:
                cells = go_to(board, cells, stray)
                cells = press(board, lambda c: selected(c) is None)
                continue
            first = away[0]
            second = home_of(first, cells[first][0])
            cells = go_to(board, cells, first)
            cells = press(board, lambda c: c[first][2])
            cells = go_to(board, cells, second)
            before = cells[first][0]
            cells = press(board, lambda c: not c[first][2] and c[first][0] != before)
            swaps += 1
    except (TimeoutError, ValueError) as e:
        print(e, file=sys.stderr)
        return 1
    print("swapped\t%d" % swaps, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
