"""The --scripts-dir option that the tests of the scripts take."""

import argparse


def parse_scripts_dir(argv):
    """The folder that --scripts-dir names, and the rest of argv for unittest."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--scripts-dir", required=True)
    options, rest = parser.parse_known_args(argv[1:])
    return options.scripts_dir, [argv[0]] + rest
