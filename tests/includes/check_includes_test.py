#!/usr/bin/env python3
"""The include check on small trees of its own: it passes includes that run
down the house and fails, naming file and include, on one that runs up, one
that runs sideways without leave, and files of the platform that need each
other."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_includes.py")
sys.path.insert(0, os.path.dirname(SCRIPT))
import check_includes  # noqa: E402

# (name, files of the tree and what each includes, the lines the check must print; none when it passes)
CASES = [
    ("down the house", {
        "app/main.cpp": ["main/Window.h", "platform/system/App.h"],
        "main/Window.cpp": ["main/Window.h", "platform/widgets/Surface.h", "rules/Board.h"],
        "platform/widgets/Surface.cpp": ["platform/widgets/Surface.h", "platform/pictures/Reader.h"],
        "platform/pictures/Reader.cpp": ["platform/pictures/Reader.h", "platform/core/Error.h"],
        "platform/core/Error.cpp": ["platform/core/Error.h", "rules/Board.h"],
        "tests/pictures/ReaderTest.cpp": ["platform/pictures/Reader.h", "tests/support/Files.h"],
    }, []),
    ("the door to the console and a header beside the file", {
        "flow/Round.cpp": ["console/Door.h", "main/Window.h"],
        "assets/gen/Paint.cpp": ["Paint.h", "rules/Board.h"],
        "assets/gen/Paint.h": [],
    }, []),
    ("main reaches up to app", {
        "main/FormCreate.cpp": ["main/Window.h", "app/SaveFile.h"],
    }, ['main/FormCreate.cpp:2: includes "app/SaveFile.h": main/ may not include app/']),
    ("a picture reader reaches for a widget", {
        "platform/pictures/Reader.cpp": ["platform/core/Error.h", "platform/widgets/Dialogs.h"],
    }, ['platform/pictures/Reader.cpp:2: includes "platform/widgets/Dialogs.h": '
        "platform/pictures/ may not include platform/widgets/"]),
    ("two rooms of the platform in a circle", {
        "platform/audio/Sound.cpp": ["platform/display/Mode.h"],
        "platform/display/Mode.cpp": ["platform/audio/Sound.h"],
    }, ['platform/audio/Sound.cpp:1: includes "platform/display/Mode.h": platform/audio/ may not include platform/display/',
        'platform/display/Mode.cpp:1: includes "platform/audio/Sound.h": platform/display/ may not include platform/audio/']),
    ("two files of one platform room that need each other", {
        "platform/accessibility/Exposure.cpp": ["platform/accessibility/Exposure.h", "platform/accessibility/Table.h"],
        "platform/accessibility/Table.h": ["platform/accessibility/Exposure.h"],
        "platform/accessibility/Exposure.h": [],
    }, ["files that need each other: platform/accessibility/Exposure -> platform/accessibility/Table"
        " -> platform/accessibility/Exposure"]),
    ("a game room beside another without leave", {
        "board/Swap.cpp": ["main/Window.h", "flow/Round.h"],
    }, ['board/Swap.cpp:2: includes "flow/Round.h": board/ may not include flow/']),
    ("the rules know no platform", {
        "rules/Board.h": ["platform/core/Error.h"],
    }, ['rules/Board.h:1: includes "platform/core/Error.h": rules/ may not include platform/core/']),
]


def make_tree(root, files):
    for path, includes in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write("".join(f'#include "{name}"\n' for name in includes))
            f.write("#include <QString>\n\nint unused();\n")


class IncludeCheck(unittest.TestCase):
    def test_cases(self):
        for name, files, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                make_tree(os.path.join(root, "src"), files)
                stamp = os.path.join(root, "checked.stamp")
                run = subprocess.run([sys.executable, SCRIPT, os.path.join(root, "src"), "--stamp", stamp],
                                     capture_output=True, text=True)
                self.assertEqual(run.stderr.splitlines(), expected)
                self.assertEqual(run.returncode, 1 if expected else 0)
                self.assertEqual(os.path.exists(stamp), not expected)

    def test_a_table_that_goes_round_is_refused(self):
        with self.assertRaisesRegex(ValueError, "goes round"):
            check_includes.allowed_rooms({"a": ["b"], "b": ["c"], "c": ["a"]})

    def test_the_house_table_goes_one_way(self):
        reach = check_includes.allowed_rooms(check_includes.BELOW)
        self.assertIn("platform/core", reach["platform/pictures"])
        self.assertNotIn("platform/widgets", reach["platform/pictures"])
        self.assertNotIn("app", reach["main"])


if __name__ == "__main__":
    unittest.main()
