#!/usr/bin/env python3
"""The imports check holds Wexmor.exe to windows_imports.txt both ways: each
case is the real list with one change, checked against the real exe.

Usage: test_import_list.py <Wexmor.exe>"""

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


def appended(lines):
    return lambda text: text + "\n" + lines


def moved_to_may_come(function, dll):
    """The function taken out of its section and listed as a call that may come."""
    def change(text):
        line = re.search(rf"^{function}\s+(\S+)\s*$", text, re.MULTILINE)
        assert line, f"{function} is not listed on a line of its own"
        text = text[:line.start()] + text[line.end() + 1:]
        return text + f"\n[{dll}, may come]\n{function} {line.group(1)}  # a reason\n"
    return change


# (what the list gets, how the text changes, a problem the check must name,
# or None for none, or ValueError for a list that can't be read).
CASES = [
    ("nothing", lambda text: text, None),
    ("a converter listed among the imports", appended("[KERNEL32.dll]\nMultiByteToWideChar 2000\n"),
     "lists KERNEL32.dll MultiByteToWideChar, which the exe does not import"),
    ("the wide shell call listed", appended("[SHELL32.dll]\nShellExecuteW XP\n"),
     "lists SHELL32.dll ShellExecuteW, which the exe does not import"),
    ("a call that may come, with its reason",
     appended("[KERNEL32.dll, may come]\nBeep 2000  # a reason\n"), None),
    ("a call that may come, without its reason",
     appended("[KERNEL32.dll, may come]\nBeep 2000\n"), ValueError),
    ("an import listed only as a call that may come", moved_to_may_come("GetMessageW", "USER32.dll"),
     "imports USER32.dll GetMessageW, which windows_imports.txt has among the calls that may come"),
    ("a function listed twice", appended("[USER32.dll]\nGetMessageW 2000\n"), ValueError),
]


class ImportList(unittest.TestCase):
    def test_each_change_to_the_list(self):
        image = pe_image.load(EXE)
        with open(check_exe.IMPORT_LIST, encoding="utf-8") as f:
            text = f.read()
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "windows_imports.txt")
            for name, change, expected in CASES:
                with self.subTest(name):
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(change(text))
                    if expected is ValueError:
                        self.assertRaises(ValueError, check_exe.read_import_list, path)
                        continue
                    options = types.SimpleNamespace(import_list_path=path,
                                                    import_list=check_exe.read_import_list(path))
                    problems = check_exe.check_imports(image, options)
                    if expected is None:
                        self.assertEqual(problems, [])
                    else:
                        self.assertTrue(any(expected in problem for problem in problems),
                                        problems)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: test_import_list.py <Wexmor.exe>")
    EXE = sys.argv.pop(1)
    unittest.main()
