#!/usr/bin/env python3
"""scripts/make-zip writes the zip and SHA256SUMS whole or not at all: when
one of them can't be written, both keep what they held, and no .partial
file is left behind.

Usage: make_zip_test.py --scripts-dir DIR [TESTS...]
"""

import os
import subprocess
import sys
import tempfile
import unittest

from scripts_option import parse_scripts_dir

SCRIPTS = None


class FailedWrite(unittest.TestCase):
    def test_a_file_that_cant_be_written_leaves_both_as_they_were(self):
        # (what fails, the zip's path, the sums' path), each relative to a
        # folder that holds an earlier package.
        cases = [
            ("SHA256SUMS in a folder that is not there", "package.zip", "gone/SHA256SUMS"),
            ("the zip where a folder stands", "folder.zip", "SHA256SUMS"),
        ]
        for name, zip_name, sums_name in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                member = os.path.join(folder, "member.txt")
                date_file = os.path.join(folder, "date")
                for path, text in ((member, "member\n"), (date_file, "1797600000\n"),
                                   (os.path.join(folder, "package.zip"), "earlier zip"),
                                   (os.path.join(folder, "SHA256SUMS"), "earlier sums\n")):
                    with open(path, "w", encoding="ascii") as f:
                        f.write(text)
                os.mkdir(os.path.join(folder, "folder.zip"))
                before = sorted(os.listdir(folder))
                result = subprocess.run(
                    [sys.executable, os.path.join(SCRIPTS, "make-zip"),
                     "--zip", os.path.join(folder, zip_name),
                     "--sums", os.path.join(folder, sums_name), "--date-file", date_file,
                     f"member.txt={member}"], capture_output=True, text=True, check=False)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn("make-zip: ", result.stderr)
                self.assertEqual(sorted(os.listdir(folder)), before)
                for path, text in (("package.zip", b"earlier zip"),
                                   ("SHA256SUMS", b"earlier sums\n")):
                    with open(os.path.join(folder, path), "rb") as f:
                        self.assertEqual(f.read(), text, path)


if __name__ == "__main__":
    SCRIPTS, unittest_argv = parse_scripts_dir(sys.argv)
    unittest.main(argv=unittest_argv)
