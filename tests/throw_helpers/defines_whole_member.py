#!/usr/bin/env python3
"""Checks that one of our objects defines every external symbol that a member
of a static library defines, so that the linker never takes that member in:
a program that needed more of it would get the member's copies of our
symbols as well, and fail to link.

Usage: defines_whole_member.py [--alone] <nm> <library> <member> <object>

With --alone, only the symbols that no other member of the library defines
count: the rest (the copies of inline functions, type information and
vtables that many objects carry) the linker can take from those.

Prints "FAIL: ..." for each symbol the object lacks and exits 1; exits 0 when
it defines them all; exits 2 when a file can't be read or has no such member.
"""

import subprocess
import sys


def defined_symbols(nm, path):
    """{member or object name: set of external symbols it defines}."""
    output = subprocess.run([nm, "--extern-only", "--defined-only", path], check=True,
                            capture_output=True, text=True).stdout
    symbols = {}
    current = symbols.setdefault(path, set())
    for line in output.splitlines():
        if line.endswith(":"):
            current = symbols.setdefault(line[:-1], set())
        elif line.strip():
            current.add(line.split()[-1])
    return symbols


def main(argv):
    alone = argv[1:2] == ["--alone"]
    arguments = argv[2:] if alone else argv[1:]
    if len(arguments) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    nm, library, member, our_object = arguments
    try:
        members = defined_symbols(nm, library)
        theirs = members.get(member)
        if theirs and alone:
            theirs = theirs - set().union(*(symbols for name, symbols in members.items()
                                            if name != member))
        ours = set().union(*defined_symbols(nm, our_object).values())
    except (OSError, subprocess.CalledProcessError) as error:
        print(f"defines_whole_member.py: {error}", file=sys.stderr)
        return 2
    if not theirs:
        print(f"defines_whole_member.py: {library} has no member {member} that defines anything",
              file=sys.stderr)
        return 2
    missing = sorted(theirs - ours)
    for symbol in missing:
        print(f"FAIL: {member} of {library} defines {symbol}, which {our_object} does not")
    if missing:
        return 1
    which = "all that it alone defines" if alone else "all it defines"
    print(f"ok: {our_object} defines, of {member}, {which}: {', '.join(sorted(theirs))}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
