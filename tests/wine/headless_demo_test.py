#!/usr/bin/env python3
"""scripts/headless-demo prints the line that Wexmor.exe put on the
clipboard, and fails, saying so, when no line comes: with a stand-in form
that copies nothing, in a build folder of its own that shares the real
build's script session (the demo makes and ends its session itself).

Usage: headless_demo_test.py --root ROOT --build BUILD --mute-form EXE --work DIR
"""

import argparse
import os
import shutil
import subprocess
import sys
import unittest

OPTIONS = None
LINE = "clipboard: 55.7270833333333, 12.4375"


def run_demo(build, picture):
    return subprocess.run([os.path.join(OPTIONS.root, "scripts", "headless-demo"), picture],
                          env=dict(os.environ, WEXMOR_BUILD=build), capture_output=True,
                          text=True, timeout=280, check=False)


def mute_build():
    """A build folder whose Wexmor.exe is the mute stand-in."""
    build = os.path.join(OPTIONS.work, "mute-build")
    shutil.rmtree(build, ignore_errors=True)
    os.makedirs(os.path.join(build, "app"))
    os.makedirs(os.path.join(build, "tests", "wine"))
    shutil.copy(OPTIONS.mute_form, os.path.join(build, "app", "Wexmor.exe"))
    tool = os.path.join("tests", "wine", "wine-tool.exe")
    os.symlink(os.path.join(OPTIONS.build, tool), os.path.join(build, tool))
    session = os.path.join(OPTIONS.build, "scripts-session")
    os.makedirs(session, exist_ok=True)
    os.symlink(session, os.path.join(build, "scripts-session"))
    return build


class HeadlessDemo(unittest.TestCase):
    def setUp(self):
        os.makedirs(OPTIONS.work, exist_ok=True)
        self.picture = os.path.join(OPTIONS.work, "demo.png")
        if os.path.exists(self.picture):
            os.remove(self.picture)

    def test_prints_the_line_and_saves_the_screenshot(self):
        result = run_demo(OPTIONS.build, self.picture)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(LINE, result.stdout.splitlines())
        with open(self.picture, "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")

    def test_fails_when_no_line_comes(self):
        result = run_demo(mute_build(), self.picture)
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("nothing reached the clipboard", result.stderr)
        self.assertNotIn("clipboard:", result.stdout)
        self.assertFalse(os.path.exists(self.picture))


def main(argv):
    global OPTIONS
    parser = argparse.ArgumentParser()
    for name in ("--root", "--build", "--mute-form", "--work"):
        parser.add_argument(name, required=True)
    OPTIONS, rest = parser.parse_known_args(argv[1:])
    unittest.main(argv=[argv[0]] + rest)


if __name__ == "__main__":
    main(sys.argv)
