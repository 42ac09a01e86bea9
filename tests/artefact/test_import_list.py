#!/usr/bin/env python3
"""The imports check holds Wexmor.exe to windows_imports.txt both ways: each
case is the real list with one change, checked against the real exe, built
with what --built-with says (as for check_exe.py).

Usage: test_import_list.py <Wexmor.exe> [--built-with <part>]..."""

import argparse
import os
import re
import sys
import tempfile
import types
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_exe  # noqa: E402
import pe_image  # noqa: E402

EXE = None
BUILT_WITH = []


def appended(lines):
    return lambda text: text + "\n" + lines


def moved(function, heading):
    """The function taken out of its section and listed under `heading`
    (such as "USER32.dll, may come"), with a reason."""
    def change(text):
        line = re.search(rf"^{function}\s+(\S+)\s*$", text, re.MULTILINE)
        assert line, f"{function} is not listed on a line of its own"
        text = text[:line.start()] + text[line.end() + 1:]
        return text + f"\n[{heading}]\n{function} {line.group(1)}  # a reason\n"
    return change


def with_this_build(lines, dll="KERNEL32.dll"):
    """The lines under a heading for what this exe is built with."""
    return lambda text: text + f"\n[{dll}, only with {' and '.join(BUILT_WITH)}]\n{lines}"


# (what the list gets, how the text changes, a problem the check must name,
# or None for none, or ValueError for a list that can't be read).
CASES = [
    ("nothing", lambda text: text, None),
    ("a converter that only the stock runtime brings, listed for every build",
     lambda text: re.sub(r"^MultiByteToWideChar .*$", "", text, flags=re.MULTILINE)
     + "\n[KERNEL32.dll]\nMultiByteToWideChar 2000\n",
     lambda: None if "the stock runtime" in BUILT_WITH else
     "lists KERNEL32.dll MultiByteToWideChar, which the exe does not import"),
    ("the wide shell call listed", appended("[SHELL32.dll]\nShellExecuteW XP\n"),
     "lists SHELL32.dll ShellExecuteW, which the exe does not import"),
    ("a call that may come, with its reason",
     appended("[KERNEL32.dll, may come]\nBeep 2000  # a reason\n"), None),
    ("a call that may come, without its reason",
     appended("[KERNEL32.dll, may come]\nBeep 2000\n"), ValueError),
    ("an import listed only as a call that may come", moved("GetMessageW", "USER32.dll, may come"),
     "imports USER32.dll GetMessageW, which windows_imports.txt has among the calls that may come"),
    ("a function listed twice", appended("[USER32.dll]\nGetMessageW 2000\n"), ValueError),
    ("an import listed only with another build",
     moved("GetMessageW", "USER32.dll, only with GCC 99 and the stock runtime"),
     "imports USER32.dll GetMessageW, which windows_imports.txt has only with GCC 99 and the"
     " stock runtime"),
    ("an import listed with another build and with this one",
     lambda text: with_this_build("GetMessageW 2000  # a reason\n", "USER32.dll")(
         moved("GetMessageW", "USER32.dll, only with GCC 99")(text)), None),
    ("a function this build would import, not imported", with_this_build("Beep 2000  # a reason\n"),
     "lists KERNEL32.dll Beep, which the exe (built with"),
    ("a function another build imports", appended("[KERNEL32.dll, only with GCC 99]\nBeep 2000  # r\n"),
     None),
    ("a build told apart by what the check does not know",
     appended("[KERNEL32.dll, only with Clang 19]\nBeep 2000  # r\n"), ValueError),
    ("a function only some builds import, without its reason",
     appended("[KERNEL32.dll, only with GCC 99]\nBeep 2000\n"), ValueError),
    ("a function listed for every build and for some",
     appended("[USER32.dll, only with GCC 99]\nGetMessageW 2000  # r\n"), ValueError),
]


class ImportList(unittest.TestCase):
    def test_each_change_to_the_list(self):
        image = pe_image.load(EXE)
        with open(check_exe.IMPORT_LIST, encoding="utf-8") as f:
            text = f.read()
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "windows_imports.txt")
            for name, change, expected in CASES:
                expected = expected() if isinstance(expected, types.FunctionType) else expected
                with self.subTest(name):
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(change(text))
                    if expected is ValueError:
                        self.assertRaises(ValueError, check_exe.read_import_list, path)
                        continue
                    options = types.SimpleNamespace(import_list_path=path,
                                                    import_list=check_exe.read_import_list(path),
                                                    built_with=BUILT_WITH)
                    problems = check_exe.check_imports(image, options)
                    if expected is None:
                        self.assertEqual(problems, [])
                    else:
                        self.assertTrue(any(expected in problem for problem in problems),
                                        problems)


if __name__ == "__main__":
    arguments = argparse.ArgumentParser()
    arguments.add_argument("exe")
    arguments.add_argument("--built-with", action="append", default=[], type=check_exe.build_part)
    parsed, rest = arguments.parse_known_args()
    EXE, BUILT_WITH = parsed.exe, parsed.built_with
    if not BUILT_WITH:
        sys.exit("test_import_list.py: the cases need what the exe is built with (--built-with)")
    unittest.main(argv=sys.argv[:1] + rest)
