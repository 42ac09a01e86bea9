#!/usr/bin/env python3
"""scripts/install-deps: the two sets it lists, what it installs of one, and
its answer to bad arguments and to a machine without sudo. apt-get, dpkg,
dpkg-query, id and sudo are stand-ins that write down how they were called,
so nothing is installed.

Usage: install_deps_test.py [TESTS...]
"""

import os
import subprocess
import tempfile
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "scripts")

# dpkg-query says "installed" for the packages in $INSTALLED only; id -u
# gives $USER_ID.
STAND_INS = {
    "apt-get": 'echo "apt-get $*" >>"$CALLS"',
    "dpkg": 'echo "dpkg $*" >>"$CALLS"',
    "dpkg-query": 'for p in $INSTALLED; do\n'
                  '  [ "$p" = "${@: -1}" ] && echo "install ok installed" && exit 0\n'
                  'done\n'
                  'exit 1',
    "id": 'echo "$USER_ID"',
    "sudo": 'echo "sudo $1" >>"$CALLS"; exec "$@"',
}
# The rest that the script runs, from the system.
SYSTEM_TOOLS = ["dirname", "env", "grep"]


class InstallDeps(unittest.TestCase):
    def setUp(self):
        self.temporary = tempfile.TemporaryDirectory()
        self.calls = os.path.join(self.temporary.name, "calls")
        self.path = {with_sudo: self.tools(with_sudo) for with_sudo in (True, False)}

    def tearDown(self):
        self.temporary.cleanup()

    def tools(self, with_sudo):
        """A PATH of the stand-ins and the system tools alone, so that the
        machine's own sudo is not found when a test takes it away."""
        folder = os.path.join(self.temporary.name, "sudo" if with_sudo else "no-sudo")
        os.makedirs(folder)
        for name, body in STAND_INS.items():
            if name == "sudo" and not with_sudo:
                continue
            path = os.path.join(folder, name)
            with open(path, "w", encoding="ascii") as f:
                f.write(f"#!/bin/bash\n{body}\n")
            os.chmod(path, 0o755)
        for name in SYSTEM_TOOLS:
            os.symlink(subprocess.run(["bash", "-c", f"command -v {name}"], capture_output=True,
                                      text=True, check=True).stdout.strip(),
                       os.path.join(folder, name))
        return folder

    def install_deps(self, *arguments, installed=(), user_id=0, with_sudo=True):
        environment = {"PATH": self.path[with_sudo], "CALLS": self.calls,
                       "INSTALLED": " ".join(installed), "USER_ID": str(user_id)}
        return subprocess.run(["/bin/bash", os.path.join(SCRIPTS, "install-deps"), *arguments],
                              env=environment, capture_output=True, text=True, check=False)

    def calls_made(self):
        if not os.path.exists(self.calls):
            return []
        with open(self.calls, encoding="ascii") as f:
            return f.read().splitlines()

    def listed(self, name):
        result = self.install_deps("--list", name)
        self.assertEqual((result.returncode, result.stderr), (0, ""), name)
        return result.stdout.splitlines()

    def test_the_run_set_is_part_of_the_test_set_and_lacks_the_test_tools(self):
        run, test = self.listed("run"), self.listed("test")
        for name, packages in (("run", run), ("test", test)):
            self.assertEqual(len(set(packages)), len(packages), f"{name} names a package twice")
            self.assertNotIn("", packages, name)
        self.assertEqual([p for p in run if p not in test], [])
        for needed in ("g++-mingw-w64-i686", "googletest", "wine32:i386", "xvfb", "imagemagick"):
            self.assertIn(needed, run)
        for test_only in ("clang-tidy", "libgtest-dev", "libmpfr-dev"):
            self.assertIn(test_only, test)
            self.assertNotIn(test_only, run)
        self.assertEqual(self.calls_made(), [], "listing called apt-get or dpkg")

    def test_bad_arguments_get_the_usage_and_install_nothing(self):
        cases = [
            ("no set", [], "which set?"),
            ("an unknown set", ["all"], "no set called 'all'"),
            ("a set's name in capitals", ["RUN"], "no set called 'RUN'"),
            ("two sets", ["run", "test"], "one set only"),
            ("a list of no set", ["--list"], "which set?"),
            ("an unknown option", ["--lst", "run"], "no option '--lst'"),
        ]
        for name, arguments, reason in cases:
            with self.subTest(name):
                result = self.install_deps(*arguments)
                self.assertEqual((result.returncode, result.stdout), (2, ""))
                self.assertIn(reason, result.stderr)
                self.assertIn("usage: scripts/install-deps [--list] run|test", result.stderr)
                self.assertEqual(self.calls_made(), [])

    def test_installs_only_what_is_missing_of_the_set(self):
        run = self.listed("run")
        result = self.install_deps("run", installed=run[:3])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.calls_made(), [
            "dpkg --print-foreign-architectures",
            "dpkg --add-architecture i386",
            "apt-get update -q",
            "apt-get install -y -q --no-install-recommends " + " ".join(run[3:]),
        ])

    def test_a_complete_set_installs_nothing(self):
        result = self.install_deps("test", installed=self.listed("test"), user_id=1000)
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, "", ""))
        self.assertEqual(self.calls_made(), [])

    def test_without_root_it_goes_through_sudo(self):
        result = self.install_deps("run", user_id=1000)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual([c for c in self.calls_made() if not c.startswith("sudo ")], [
            "dpkg --print-foreign-architectures",
            "dpkg --add-architecture i386",
            "apt-get update -q",
            "apt-get install -y -q --no-install-recommends " + " ".join(self.listed("run")),
        ])
        self.assertEqual([c for c in self.calls_made() if c.startswith("sudo ")],
                         ["sudo dpkg", "sudo apt-get", "sudo env"])

    def test_without_root_and_sudo_it_says_how_to_install_as_root(self):
        result = self.install_deps("test", user_id=1000, with_sudo=False)
        self.assertEqual(result.returncode, 1)
        self.assertIn("there is no sudo", result.stderr)
        self.assertIn("su -c 'bash scripts/install-deps test'", result.stderr)
        self.assertEqual(self.calls_made(), [])


if __name__ == "__main__":
    unittest.main()
