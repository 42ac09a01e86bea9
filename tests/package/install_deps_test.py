#!/usr/bin/env python3
"""scripts/install-deps: the sets it lists on each Debian release, what it
installs of one, and its answer to bad arguments, to another system and to a
machine without sudo. apt-get, dpkg, dpkg-query, id and sudo are stand-ins
that write down how they were called, and the release comes from an
os-release file of the test's own, so nothing is installed.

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
SYSTEM_TOOLS = ["dirname", "env", "grep", "sed", "tr"]

# What /etc/os-release says on each system the tests play.
OS_RELEASES = {
    "bookworm": 'PRETTY_NAME="Debian GNU/Linux 12 (bookworm)"\nID=debian\nVERSION_ID="12"\n',
    "trixie": 'PRETTY_NAME="Debian GNU/Linux 13 (trixie)"\nID=debian\nVERSION_ID="13"\n',
    "testing": 'PRETTY_NAME="Debian GNU/Linux forky/sid"\nID=debian\n',
    "ubuntu": 'PRETTY_NAME="Ubuntu 24.04.1 LTS"\nID=ubuntu\nID_LIKE=debian\nVERSION_ID="24.04"\n',
}
# What Debian 13's test set adds for the tests of two monitors.
TWO_MONITORS = ["xserver-xorg-core", "xserver-xorg-video-dummy", "x11-xserver-utils",
                "libxrandr2:i386", "libxinerama1:i386"]


class InstallDeps(unittest.TestCase):
    def setUp(self):
        self.temporary = tempfile.TemporaryDirectory()
        self.calls = os.path.join(self.temporary.name, "calls")
        self.path = {with_sudo: self.tools(with_sudo) for with_sudo in (True, False)}
        self.os_release = {}
        for name, text in OS_RELEASES.items():
            self.os_release[name] = os.path.join(self.temporary.name, f"os-release.{name}")
            with open(self.os_release[name], "w", encoding="ascii") as f:
                f.write(text)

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

    def install_deps(self, *arguments, installed=(), user_id=0, with_sudo=True,
                     system="bookworm"):
        os_release = self.os_release.get(system, os.path.join(self.temporary.name, system))
        environment = {"PATH": self.path[with_sudo], "CALLS": self.calls,
                       "INSTALLED": " ".join(installed), "USER_ID": str(user_id),
                       "WEXMOR_OS_RELEASE": os_release}
        return subprocess.run(["/bin/bash", os.path.join(SCRIPTS, "install-deps"), *arguments],
                              env=environment, capture_output=True, text=True, check=False)

    def calls_made(self):
        if not os.path.exists(self.calls):
            return []
        with open(self.calls, encoding="ascii") as f:
            return f.read().splitlines()

    def listed(self, name, system="bookworm"):
        result = self.install_deps("--list", name, system=system)
        self.assertEqual((result.returncode, result.stderr), (0, ""), name)
        return result.stdout.splitlines()

    def test_each_release_lists_run_within_test_and_the_two_monitors_on_13_alone(self):
        for system in ("bookworm", "trixie"):
            with self.subTest(system):
                run, test = self.listed("run", system), self.listed("test", system)
                for name, packages in (("run", run), ("test", test)):
                    self.assertEqual(len(set(packages)), len(packages),
                                     f"{name} names a package twice")
                    self.assertNotIn("", packages, name)
                self.assertEqual([p for p in run if p not in test], [])
                for needed in ("g++-mingw-w64-i686", "googletest", "wine32:i386", "xvfb",
                               "imagemagick"):
                    self.assertIn(needed, run)
                # A name with clang's version in it exists on one release only.
                for test_only in ("clang-tidy", "libgtest-dev", "libmpfr-dev", "libclang-rt-dev"):
                    self.assertIn(test_only, test)
                    self.assertNotIn(test_only, run)
                self.assertEqual(self.listed("root", system), ["debootstrap", "iproute2"])
        self.assertEqual(self.listed("run", "bookworm"), self.listed("run", "trixie"))
        bookworm, trixie = self.listed("test", "bookworm"), self.listed("test", "trixie")
        self.assertEqual([p for p in bookworm if p not in trixie], [])
        for package in TWO_MONITORS:
            self.assertIn(package, trixie)
            self.assertNotIn(package, bookworm)
        self.assertEqual(self.calls_made(), [], "listing called apt-get or dpkg")

    def test_another_system_is_named_and_gets_nothing_installed(self):
        cases = [
            ("Ubuntu", "ubuntu", "this is Ubuntu 24.04.1 LTS, not Debian 12"),
            ("Debian testing, which has no version", "testing", "this is Debian GNU/Linux forky"),
            ("no os-release", "missing", "this is a system without "),
        ]
        for name, system, said in cases:
            for arguments in (["test"], ["--list", "run"]):
                with self.subTest(name, arguments=arguments):
                    result = self.install_deps(*arguments, system=system)
                    self.assertEqual((result.returncode, result.stdout), (1, ""))
                    self.assertIn(said, result.stderr)
                    self.assertIn(f"Debian 13's '{arguments[-1]}' set", result.stderr)
                    self.assertEqual(self.calls_made(), [])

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
                self.assertIn("usage: scripts/install-deps [--list] run|test|root", result.stderr)
                self.assertEqual(self.calls_made(), [])

    def test_installs_only_what_is_missing_of_the_set(self):
        for system in ("bookworm", "trixie"):
            with self.subTest(system):
                test = self.listed("test", system)
                result = self.install_deps("test", installed=test[:3], system=system)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(self.calls_made(), [
                    "dpkg --print-foreign-architectures",
                    "dpkg --add-architecture i386",
                    "apt-get update -q",
                    "apt-get install -y -q --no-install-recommends " + " ".join(test[3:]),
                ])
                os.remove(self.calls)

    def test_a_set_without_i386_packages_adds_no_architecture(self):
        result = self.install_deps("root")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.calls_made(), [
            "apt-get update -q", "apt-get install -y -q --no-install-recommends debootstrap iproute2"])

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
