#!/usr/bin/env python3
"""The release package as a user gets it: checked against its SHA256SUMS in
the download folder, unpacked, and Wexmor.exe started from the unpacked
folder under Wine.

Usage: package_test.py --zip Z --sums S --date-file F --version V
                       --source-dir D --work-dir W [--make-zip M]
                       [--wine-run R --wine-tool T] [TESTS...]

TESTS are unittest names: Texts, Download and Guide need no Wine; UnpackedPackage
runs the exe (in the Wine session that WEXMOR_WINE_SESSION names). Each
class works in its own folder under W, so they may run at the same time.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import time
import unittest
import zipfile

OPTIONS = None
MEMBERS = ["Wexmor.exe", "ReadMe.txt", "LICENSE.txt"]
FIRST_LINE = "55.7270833333333, 12.4375"  # the centre of the initial JO65FR24


def fresh_folder(name):
    folder = os.path.join(OPTIONS.work_dir, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


def home_page():
    """The address that the program opens, from the header it is built with."""
    header = os.path.join(OPTIONS.source_dir, "app", "resources", "home_page.h")
    with open(header, encoding="ascii") as f:
        return re.search(r'^#define WEXMOR_HOME_PAGE "([^"]+)"$', f.read(), re.MULTILINE).group(1)


def has_crlf_lines_only(data):
    return b"\n" in data and data.count(b"\r\n") == data.count(b"\n") == data.count(b"\r")


class Texts(unittest.TestCase):
    """The version that names the package is the one the README and the
    changelog give."""

    def read(self, name):
        with open(os.path.join(OPTIONS.source_dir, name), encoding="utf-8") as f:
            return f.read()

    def test_readme_names_the_package(self):
        self.assertIn(os.path.basename(OPTIONS.zip), self.read("README.md"))

    def test_changelog_starts_with_this_version(self):
        releases = re.findall(r"^## \[([^\]]+)\]", self.read("CHANGELOG.md"), re.MULTILINE)
        self.assertEqual([r for r in releases if r != "Unreleased"][:1], [OPTIONS.version])


class Download(unittest.TestCase):
    """The zip and SHA256SUMS as they lie in a download folder."""

    def test_plain_sha256sum_check_passes_beside_the_zip(self):
        folder = fresh_folder("download")
        for path in (OPTIONS.zip, OPTIONS.sums):
            shutil.copy(path, folder)
        result = subprocess.run(["sha256sum", "-c", "SHA256SUMS"], cwd=folder,
                                capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stdout, result.stderr),
                         (0, f"{os.path.basename(OPTIONS.zip)}: OK\n", ""))

    def test_every_entry_is_dated_by_the_last_commit(self):
        if os.environ.get("SOURCE_DATE_EPOCH"):
            self.skipTest("SOURCE_DATE_EPOCH is set: it, not the last commit, dates the zip")
        if not os.path.exists(os.path.join(OPTIONS.source_dir, ".git")):
            self.skipTest("the sources are not a git work tree")
        seconds = int(subprocess.run(["git", "-C", OPTIONS.source_dir, "log", "-1", "--format=%ct"],
                                     capture_output=True, text=True, check=True).stdout)
        # A zip entry holds the UTC time in steps of two seconds.
        expected = time.gmtime(seconds - seconds % 2)[:6]
        with zipfile.ZipFile(OPTIONS.zip) as archive:
            self.assertEqual({e.filename: e.date_time for e in archive.infolist()},
                             {name: expected for name in MEMBERS},
                             "not the last commit's date (a commit since the build? build again)")


class Guide(unittest.TestCase):
    """ReadMe.txt as the zip holds it, read by someone who has never seen a
    locator nor run an unsigned exe."""

    @classmethod
    def setUpClass(cls):
        with zipfile.ZipFile(OPTIONS.zip) as archive:
            cls.guide = archive.read("ReadMe.txt").decode("ascii")

    def test_every_line_fits_76_columns(self):
        lines = self.guide.split("\r\n")
        self.assertEqual([(number, len(line)) for number, line in enumerate(lines, 1)
                          if len(line) > 76], [], "(line, length) beyond 76 columns")

    def test_answers_a_newcomers_questions(self):
        # Compared with the words alone, so that a wrapped line still counts.
        words = " ".join(self.guide.split())
        zip_name = os.path.basename(OPTIONS.zip)
        answers = {
            "what a locator is": ["Maidenhead locator", "radio amateurs", "QSL cards"],
            "which maps take the line": ['"latitude, longitude" in decimal degrees',
                                         "the window's caption names"],
            "extract the zip first": ['"Extract All..."', "temporary copy"],
            "SmartScreen's warning": ['"Windows protected your PC"', '"More info"',
                                      '"Run anyway"'],
            "Windows 7's warning": ['"The publisher could not be verified...". Click "Run"'],
            "or unblock it": ['Properties', '"Unblock"'],
            "the checksum in PowerShell": [f"Get-FileHash {zip_name}", "Windows 8.1"],
            "a prompt in the folder": ["address bar, type cmd", "type powershell"],
            "when the settings file is written": ["makes it at the first start",
                                                  "writes it when you close the window"],
            "the next locator after a copy": ["caret at its end",
                                              "Press Alt+L, or double-click the locator"],
            "where the line is": ["Nothing in the window changes", "paste the line"],
            "which way is negative": ["south and west negative"],
            "how large a cell is": ["20 x 10 degrees", "30 x 15 seconds",
                                    "far from the place"],
            "how a locator is made": ["in this order only", "JOFR, 65JO and JO6 are not"],
        }
        for question, phrases in answers.items():
            for phrase in phrases:
                with self.subTest(question, phrase=phrase):
                    self.assertTrue(phrase in words, f"ReadMe.txt does not say {phrase!r}")


class UnpackedPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = fresh_folder("unpacked")
        cls.folder = os.path.join(cls.work, os.path.basename(OPTIONS.zip)[:-len(".zip")])
        os.makedirs(cls.folder)
        with zipfile.ZipFile(OPTIONS.zip) as archive:
            cls.entries = archive.infolist()
            archive.extractall(cls.folder)

    def path(self, name):
        return os.path.join(self.folder, name)

    def test_holds_the_exe_the_guide_and_the_licence(self):
        self.assertEqual([e.filename for e in self.entries], MEMBERS)
        for name in ("ReadMe.txt", "LICENSE.txt"):
            with open(self.path(name), "rb") as f:
                self.assertTrue(has_crlf_lines_only(f.read()), f"{name} has lines not ended by CRLF")
        with open(self.path("LICENSE.txt"), encoding="ascii") as f:
            self.assertIn("Copyright (c) 2026 Tolvane", f.read())

    def test_guide_is_plain_ascii_and_names_this_release_and_the_home_page(self):
        # ASCII reads the same in Notepad whatever the code page it assumes.
        with open(self.path("ReadMe.txt"), encoding="ascii", newline="") as f:
            guide = f.read()
        self.assertTrue(guide.startswith(f"Wexmor {OPTIONS.version}\r\n"))
        self.assertIn(f"certutil -hashfile {os.path.basename(OPTIONS.zip)} SHA256", guide)
        self.assertIn(f"home page: {home_page()}\r\n", guide)

    def test_packing_the_unpacked_files_again_gives_the_same_bytes(self):
        # Other time stamps and permissions on disk must not show in the zip.
        for name in MEMBERS:
            os.chmod(self.path(name), 0o755)
            os.utime(self.path(name), (time.time(), time.time()))
        again = os.path.join(self.work, "again")
        zip_again = os.path.join(again, os.path.basename(OPTIONS.zip))
        sums_again = os.path.join(again, "SHA256SUMS")
        subprocess.run([sys.executable, OPTIONS.make_zip, "--zip", zip_again, "--sums", sums_again,
                        "--date-file", OPTIONS.date_file]
                       + [f"{name}={self.path(name)}" for name in MEMBERS], check=True)
        for made, shipped in ((zip_again, OPTIONS.zip), (sums_again, OPTIONS.sums)):
            with open(made, "rb") as a, open(shipped, "rb") as b:
                self.assertEqual(a.read(), b.read(), f"{os.path.basename(made)} differs")

    def wine_tool(self, *arguments):
        result = subprocess.run([OPTIONS.wine_run, OPTIONS.wine_tool, *arguments],
                                capture_output=True, text=True, timeout=120)
        self.assertEqual(result.returncode, 0,
                         f"wine-tool {' '.join(arguments)}: {result.stderr.strip()}")
        return result.stdout.replace("\r", "").rstrip("\n")

    def test_the_unpacked_exe_runs_where_it_lies_and_copies_the_first_line(self):
        settings = self.path("Wexmor.ini")
        environment = dict(os.environ, WEXMOR_WINE_TIMEOUT="120")
        # Started from another working directory: the exe finds its
        # settings file beside itself.
        program = subprocess.Popen([OPTIONS.wine_run, self.path("Wexmor.exe")],
                                   cwd=self.work, env=environment)
        try:
            self.wine_tool("wait-window", "TForm_Main", "20000")
            self.wine_tool("clear-clipboard")
            self.wine_tool("press-enter", "TForm_Main")
            self.assertEqual(self.wine_tool("clipboard", "5000"), FIRST_LINE)
            self.wine_tool("close", "TForm_Main")
            self.assertEqual(program.wait(timeout=30), 0)
        finally:
            if program.poll() is None:
                program.terminate()
                program.wait(timeout=30)
        with open(settings, encoding="ascii") as f:
            self.assertRegex(f.read(), r"\[Wexmor\]\r?\nLeft=-?\d+\r?\nTop=-?\d+")


def main(argv):
    global OPTIONS
    parser = argparse.ArgumentParser()
    for option in ("--zip", "--sums", "--date-file", "--version", "--source-dir", "--work-dir"):
        parser.add_argument(option, required=True)
    parser.add_argument("--make-zip")
    parser.add_argument("--wine-run")
    parser.add_argument("--wine-tool")
    OPTIONS, rest = parser.parse_known_args(argv[1:])
    unittest.main(argv=[argv[0]] + rest)


if __name__ == "__main__":
    main(sys.argv)
