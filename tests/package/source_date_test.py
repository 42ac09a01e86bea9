#!/usr/bin/env python3
"""The date the release zip's entries carry: which source scripts/source-date-epoch
takes it from, and how scripts/make-zip writes it into the entries.

Usage: source_date_test.py --scripts-dir DIR [TESTS...]
"""

import os
import subprocess
import sys
import tempfile
import unittest
import zipfile

from scripts_option import parse_scripts_dir

SCRIPTS = None
COMMIT_TIME = 1797600000  # 2026-12-18 12:00:00 UTC
FALLBACK = 315532800  # 1980-01-01 00:00:00 UTC


def run(arguments, cwd=None, **environment):
    """Runs a script with a clean git and date environment plus the given
    variables (None removes one)."""
    env = {k: v for k, v in os.environ.items() if not k.startswith("GIT_")}
    env.pop("SOURCE_DATE_EPOCH", None)
    env.update({"GIT_CONFIG_NOSYSTEM": "1", "GIT_CONFIG_GLOBAL": os.devnull})
    for name, value in environment.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    return subprocess.run([sys.executable, *arguments], cwd=cwd, env=env,
                          capture_output=True, text=True, check=False)


def make_repository(folder):
    """A git work tree with one commit made at COMMIT_TIME."""
    def git(*arguments):
        subprocess.run(["git", "-C", folder, "-c", "init.defaultBranch=main",
                        "-c", "user.name=Wexmor", "-c", "user.email=wexmor@example.invalid",
                        *arguments], check=True, capture_output=True,
                       env=dict(os.environ, GIT_COMMITTER_DATE=f"@{COMMIT_TIME} +0100",
                                GIT_AUTHOR_DATE=f"@{COMMIT_TIME - 86400} +0100"))
    os.makedirs(folder)
    git("init", "-q")
    with open(os.path.join(folder, "source.txt"), "w", encoding="ascii") as f:
        f.write("source\n")
    git("add", "source.txt")
    git("commit", "-q", "-m", "The sources")


class SourceDateEpoch(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temporary = tempfile.TemporaryDirectory()
        cls.repository = os.path.join(cls.temporary.name, "repository")
        make_repository(cls.repository)
        # Sources unpacked inside an unrelated repository, and sources with
        # no git at all (a tarball, the copy that scripts/reproduce builds).
        cls.nested = os.path.join(cls.repository, "unpacked", "sources")
        cls.plain = os.path.join(cls.temporary.name, "plain")
        for folder in (cls.nested, cls.plain):
            os.makedirs(folder)

    @classmethod
    def tearDownClass(cls):
        cls.temporary.cleanup()

    def date_of(self, folder, **environment):
        return run([os.path.join(SCRIPTS, "source-date-epoch"), folder], **environment)

    def test_each_source_of_the_date_in_its_turn(self):
        cases = [
            ("the variable wins over git", self.repository, "1234567890", 1234567890),
            ("a date before 1970 is a date", self.repository, "-5", -5),
            ("an empty variable counts as unset", self.repository, "", COMMIT_TIME),
            ("the last commit, by its committer time", self.repository, None, COMMIT_TIME),
            ("inside another repository", self.nested, None, FALLBACK),
            ("no git", self.plain, None, FALLBACK),
        ]
        for name, folder, variable, expected in cases:
            with self.subTest(name):
                result = self.date_of(folder, SOURCE_DATE_EPOCH=variable)
                self.assertEqual((result.returncode, result.stdout), (0, f"{expected}\n"),
                                 result.stderr)
                # The fallback says so; a date that was found needs no word.
                self.assertEqual(bool(result.stderr), expected == FALLBACK, result.stderr)

    def test_a_variable_that_is_not_a_whole_number_stops_the_build(self):
        for variable in ("abc", "1.5", " 1234567890", "1234567890\n", "+5"):
            with self.subTest(variable=variable):
                result = self.date_of(self.repository, SOURCE_DATE_EPOCH=variable)
                self.assertEqual((result.returncode, result.stdout), (1, ""))
                self.assertIn("SOURCE_DATE_EPOCH", result.stderr)

    def test_written_file_follows_the_date_and_is_left_alone_while_it_holds(self):
        written = os.path.join(self.temporary.name, "out", "source-date-epoch")
        script = os.path.join(SCRIPTS, "source-date-epoch")
        self.assertEqual(run([script, self.plain, "--write", written],
                             SOURCE_DATE_EPOCH="1000").returncode, 0)
        os.utime(written, (1, 1))
        self.assertEqual(run([script, self.plain, "--write", written],
                             SOURCE_DATE_EPOCH="1000").returncode, 0)
        self.assertEqual(os.stat(written).st_mtime, 1)
        self.assertEqual(run([script, self.plain, "--write", written],
                             SOURCE_DATE_EPOCH="2000").returncode, 0)
        with open(written, encoding="ascii") as f:
            self.assertEqual(f.read(), "2000\n")


class EntryTime(unittest.TestCase):
    def test_entries_carry_the_utc_time_within_what_a_zip_can_hold(self):
        cases = [
            ("a time the zip holds as it is", 1797630408, (2026, 12, 18, 21, 46, 48)),
            ("an odd second goes down to the even one", 1797630409, (2026, 12, 18, 21, 46, 48)),
            ("the earliest", FALLBACK, (1980, 1, 1, 0, 0, 0)),
            ("before 1980", 0, (1980, 1, 1, 0, 0, 0)),
            ("before 1970", -5, (1980, 1, 1, 0, 0, 0)),
            ("the latest", 4354819198, (2107, 12, 31, 23, 59, 58)),
            ("after 2107", 2**33, (2107, 12, 31, 23, 59, 58)),
        ]
        with tempfile.TemporaryDirectory() as folder:
            member = os.path.join(folder, "member.txt")
            with open(member, "w", encoding="ascii") as f:
                f.write("member\n")
            for name, seconds, expected in cases:
                with self.subTest(name):
                    date_file = os.path.join(folder, "date")
                    with open(date_file, "w", encoding="ascii") as f:
                        f.write(f"{seconds}\n")
                    archive = os.path.join(folder, "package.zip")
                    # A zone far from UTC: the entry time must not follow it.
                    result = run([os.path.join(SCRIPTS, "make-zip"), "--zip", archive,
                                  "--sums", os.path.join(folder, "SHA256SUMS"),
                                  "--date-file", date_file, f"member.txt={member}"],
                                 TZ="UTC-14")
                    self.assertEqual(result.returncode, 0, result.stderr)
                    with zipfile.ZipFile(archive) as packed:
                        self.assertEqual([e.date_time for e in packed.infolist()], [expected])


if __name__ == "__main__":
    SCRIPTS, unittest_argv = parse_scripts_dir(sys.argv)
    unittest.main(argv=unittest_argv)
