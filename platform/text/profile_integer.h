#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The settings file is read through a buffer of 2048 UTF-16 units, so a value
// holds at most 2047 of them; ReadProfileInteger looks at no more than 2047
// bytes of its UTF-8 text. The two differ only for letters beyond ASCII,
// which make a text no integer whichever part of it is read.
inline constexpr std::size_t kMaxProfileValueLength = 2047;

// Reads an integer setting from the text of its value; any text that is not
// exactly one integer gives `defaultValue`. Accepted forms:
//   [blanks][+|-]decimal digits     value in -2147483648..2147483647
//   [blanks][+|-]$hex | xhex | Xhex | 0xhex
//   0Xhex, only at the very start of the text (" 0X10" and "-0X10" are invalid)
// Blanks are spaces only: a tab, like any other character that is not part of
// the number (a trailing blank, a '.', a NUL byte), makes the text invalid.
// The profile functions have already trimmed the value, so blanks are rare.
//
// A hexadecimal value has at most 8 significant digits (leading zeros are
// free) and is a 32-bit pattern: $FFFFFFFF is -1 and $80000000 is
// -2147483648. A sign negates the pattern modulo 2^32, so -$10 is -16,
// -$80000000 is -2147483648 and -$FFFFFFFF is 1.
//
// Only the first kMaxProfileValueLength bytes of `text` are read: of a text in
// ASCII, the characters that the settings file's buffer holds.
int ReadProfileInteger(std::string_view text, int defaultValue);

// The text an integer setting is written as: plain decimal, a '-' for
// negative values, no blanks, no leading zeros, no '+' ("100", "-20").
std::string ProfileIntegerText(int value);

}  // namespace platform
