// The program's own run-time relocator, in place of MinGW-w64's.
//
// Data that a program takes from a DLL without __declspec(dllimport) is
// linked by ld's auto-import, which leaves "pseudo relocations": places the
// start-up code patches, through _pei386_runtime_relocator, before anything
// else runs. MinGW-w64's relocator, with its error reports and the section
// lookup they need, is 3 KB of the exe, and the program has no such places.
//
// So every program linking this file is linked without auto-import (as
// app/CMakeLists.txt says): data of a DLL used without dllimport then fails
// the link with "undefined reference", rather than needing a relocator that
// this one is not. tests/throw_helpers checks that the link fails so, and
// that this file defines all that the runtime's object (pseudo-reloc.o)
// defines, so that the linker never takes that object in as well.

// NOLINTNEXTLINE(bugprone-reserved-identifier): the runtime's own name.
extern "C" void _pei386_runtime_relocator() {}
