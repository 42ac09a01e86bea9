#!/usr/bin/env python3
"""tests/wine/wine-session with stand-ins for Wine's programs on the PATH
(wine, wineboot and wineserver that only make what a prefix must hold) and
a display that is never opened: what the session writes, and who may use it.

- A session folder whose path holds blanks, quotes, "$" and "&" reaches the
  registry as the browser's path and the recorder as its log, unchanged.
- Two ctest runs that share one session folder at once take turns: the
  second run's tests start only once the first run has stopped it.

Usage: wine_session_test.py --wine-session PATH [TESTS...]
"""

import argparse
import os
import re
import stat
import subprocess
import sys
import tempfile
import unittest

WINE_SESSION = None

STAND_INS = {
    "wineboot": '#!/bin/sh\nmkdir -p "$WINEPREFIX/drive_c/windows/system32" &&'
                ' touch "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg"\n',
    "wine": "#!/bin/sh\nexit 0\n",
    "wineserver": "#!/bin/sh\nexit 0\n",
}


def stand_in_environment(folder):
    """The environment in which wine-session finds the stand-ins."""
    bin_folder = os.path.join(folder, "bin")
    os.makedirs(bin_folder)
    for name, text in STAND_INS.items():
        path = os.path.join(bin_folder, name)
        with open(path, "w", encoding="ascii") as f:
            f.write(text)
        os.chmod(path, os.stat(path).st_mode | stat.S_IEXEC)
    return dict(os.environ, PATH=bin_folder + os.pathsep + os.environ["PATH"],
                WEXMOR_DISPLAY=":99", WEXMOR_WINE_SESSION_WAIT="120")


def reg_string(reg, name):
    """The value of a string in a .reg file's text, its escapes undone."""
    match = re.search(rf'^"{name}"="((?:[^"\\]|\\.)*)"$', reg, re.MULTILINE)
    return re.sub(r"\\(.)", r"\1", match.group(1)) if match else None


def command_line_arguments(text):
    """A Windows command line split as CommandLineToArgvW splits it."""
    arguments, argument, quoted, started, i = [], "", False, False, 0
    while i < len(text):
        c = text[i]
        if c == "\\":
            end = i
            while end < len(text) and text[end] == "\\":
                end += 1
            count = end - i
            if end < len(text) and text[end] == '"':
                argument += "\\" * (count // 2) + ('"' if count % 2 else "")
                i = end + 1 if count % 2 else end
            else:
                argument += "\\" * count
                i = end
            started = True
            continue
        if c == '"':
            quoted, started = not quoted, True
        elif c in " \t" and not quoted:
            if started:
                arguments.append(argument)
            argument, started = "", False
        else:
            argument, started = argument + c, True
        i += 1
    if started:
        arguments.append(argument)
    return arguments


class SessionFolder(unittest.TestCase):
    def test_a_path_with_blanks_quotes_and_signs_reaches_wine_and_the_recorder_whole(self):
        with tempfile.TemporaryDirectory() as folder:
            env = stand_in_environment(folder)
            session = os.path.join(folder, "it's a $session (1) & more")
            started = subprocess.run([WINE_SESSION, "start", session], env=env,
                                     capture_output=True, text=True, check=False)
            try:
                self.assertEqual(started.returncode, 0, started.stderr)
                recorder = os.path.join(session, "browser-recorder")
                with open(os.path.join(session, "common.reg"), encoding="ascii") as f:
                    browsers = reg_string(f.read(), "Browsers")
                self.assertEqual(command_line_arguments(browsers), [recorder])

                address = "https://example.invalid/?a=1&b='2' \"3\""
                recorded = subprocess.run([recorder, address], capture_output=True, text=True,
                                          check=False)
                self.assertEqual(recorded.returncode, 0, recorded.stderr)
                with open(os.path.join(session, "browser.log"), encoding="utf-8") as f:
                    self.assertEqual(f.read(), address + "\n")
            finally:
                subprocess.run([WINE_SESSION, "stop", session], env=env, capture_output=True,
                               check=False)

    def test_a_path_with_a_comma_is_refused_with_the_reason(self):
        with tempfile.TemporaryDirectory() as folder:
            started = subprocess.run([WINE_SESSION, "start", os.path.join(folder, "a,b")],
                                     env=stand_in_environment(folder), capture_output=True,
                                     text=True, check=False)
            self.assertEqual(started.returncode, 1)
            self.assertIn("may hold no comma", started.stderr)


def write_ctest_file(folder, session, log, run):
    """A CTest folder that starts the session, uses it for two seconds,
    noting when, and stops it, as the Windows build's fixture does."""
    os.makedirs(folder)
    use = f'echo "begin {run}" >>"{log}"; sleep 2; echo "end {run}" >>"{log}"'
    with open(os.path.join(folder, "CTestTestfile.cmake"), "w", encoding="utf-8") as f:
        f.write(f'add_test(start "{WINE_SESSION}" "start" "{session}")\n'
                'set_tests_properties(start PROPERTIES FIXTURES_SETUP "wine")\n'
                f"add_test(use \"/bin/sh\" \"-c\" [=[{use}]=])\n"
                'set_tests_properties(use PROPERTIES FIXTURES_REQUIRED "wine")\n'
                f'add_test(stop "{WINE_SESSION}" "stop" "{session}")\n'
                'set_tests_properties(stop PROPERTIES FIXTURES_CLEANUP "wine")\n')


class TwoRuns(unittest.TestCase):
    def test_two_runs_at_once_take_turns(self):
        with tempfile.TemporaryDirectory() as folder:
            env = stand_in_environment(folder)
            session = os.path.join(folder, "build", "tests", "wine", "session")
            log = os.path.join(folder, "uses.log")
            runs = {}
            for run in ("first", "second"):
                ctest_folder = os.path.join(folder, run)
                write_ctest_file(ctest_folder, session, log, run)
                runs[run] = subprocess.Popen(["ctest", "--output-on-failure"], cwd=ctest_folder,
                                             env=env, stdout=subprocess.PIPE,
                                             stderr=subprocess.STDOUT, text=True)
            for run, process in runs.items():
                output, _ = process.communicate(timeout=300)
                self.assertEqual(process.returncode, 0, f"{run} run:\n{output}")
            with open(log, encoding="ascii") as f:
                uses = f.read().split("\n")[:-1]
            self.assertEqual(len(uses), 4, uses)
            one, other = uses[0].split()[1], uses[2].split()[1]
            self.assertEqual(uses, [f"begin {one}", f"end {one}", f"begin {other}",
                                    f"end {other}"])


def main(argv):
    global WINE_SESSION
    parser = argparse.ArgumentParser()
    parser.add_argument("--wine-session", required=True)
    options, rest = parser.parse_known_args(argv[1:])
    WINE_SESSION = os.path.abspath(options.wine_session)
    unittest.main(argv=[argv[0]] + rest)


if __name__ == "__main__":
    main(sys.argv)
