#!/usr/bin/env python3
"""check_exe.py on files that are not, or no longer, good PE images: every
check must answer with a diagnosis (exit 2, or a FAIL), never a traceback.

Usage: test_bad_input.py <a good exe> <home_page.h>"""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_exe  # noqa: E402
import pe_image  # noqa: E402

GOOD_EXE = HOME_PAGE_HEADER = None


def run_main(path, check):
    out, err = io.StringIO(), io.StringIO()
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
        status = check_exe.main(["check_exe.py", check, path,
                                 "--home-page-header", HOME_PAGE_HEADER,
                                 "--file-version", "1.0.0.0", "--size-budget", "150000"])
    return status, out.getvalue(), err.getvalue()


OPTIONS = type("Options", (), {"home_page": "https://example.invalid/",
                               "file_version": "1.0.0.0", "size_budget": 150000,
                               "import_list_path": check_exe.IMPORT_LIST,
                               "import_list": check_exe.read_import_list(check_exe.IMPORT_LIST),
                               "built_with": []})()


def run_in_memory(data, check):
    """What main does after reading the file: a list of problems, or
    PeFormatError for an unreadable image. Anything else escapes."""
    try:
        return check_exe.CHECKS[check](pe_image.PeImage(data), OPTIONS)
    except pe_image.PeFormatError:
        return None


class BadFiles(unittest.TestCase):
    def setUp(self):
        with open(GOOD_EXE, "rb") as f:
            self.good = f.read()
        self.directory = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.directory.cleanup()

    def write(self, data):
        path = os.path.join(self.directory.name, "bad.exe")
        with open(path, "wb") as f:
            f.write(data)
        return path

    def test_files_that_are_not_pe_images(self):
        pe_offset = int.from_bytes(self.good[0x3C:0x40], "little")
        cases = {
            "empty": b"",
            "text": b"int main() { return 0; }\n",
            "MZ alone": b"MZ",
            "PE header offset past the end": b"MZ" + bytes(0x3A) + b"\xff\xff\xff\x7f",
            "no PE signature": self.good[:pe_offset] + b"XX\0\0" + self.good[pe_offset + 4:],
            "headers cut short": self.good[:pe_offset + 40],
        }
        for label, data in cases.items():
            for check in check_exe.CHECKS:
                with self.subTest(label, check=check):
                    status, out, err = run_main(self.write(data), check)
                    self.assertEqual(status, 2)
                    self.assertIn("not a valid PE image", err)
                    self.assertEqual(out, "")

    def test_missing_file(self):
        status, _, err = run_main(os.path.join(self.directory.name, "absent.exe"), "icon")
        self.assertEqual(status, 2)
        self.assertIn("No such file", err)

    def test_truncated_exe(self):
        for length in range(0, len(self.good), max(1, len(self.good) // 97)):
            for check in check_exe.CHECKS:
                with self.subTest(length=length, check=check):
                    run_in_memory(self.good[:length], check)

    def test_corrupted_headers_and_resources(self):
        # Every byte of the headers (up to the end of the section table) and
        # of the start of the resource tree, set in turn to values that make
        # offsets and counts absurd.
        image = pe_image.PeImage(self.good)
        pe_offset = int.from_bytes(self.good[0x3C:0x40], "little")
        optional_size = int.from_bytes(self.good[pe_offset + 20:pe_offset + 22], "little")
        headers_end = pe_offset + 24 + optional_size + 40 * len(image.sections)
        rsrc = image.offset_of(image.directory(pe_image.DIRECTORY_RESOURCE)[0])
        offsets = list(range(0, headers_end)) + list(range(rsrc, rsrc + 0x200))
        for offset in offsets:
            for value in (0x00, 0x7F, 0xFF):
                data = bytearray(self.good)
                data[offset] = value
                for check in check_exe.CHECKS:
                    with self.subTest(offset=offset, value=value, check=check):
                        run_in_memory(bytes(data), check)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: test_bad_input.py <a good exe> <home_page.h>")
    GOOD_EXE, HOME_PAGE_HEADER = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main()
