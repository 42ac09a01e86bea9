#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The program keeps its text in UTF-8 and hands it to Windows in UTF-16.
//
// Windows file names are sequences of 16-bit units that need not be valid
// UTF-16: a surrogate may stand alone. Such a unit is kept in the 3-byte form
// UTF-8 would give its code point (the "WTF-8" extension), so every name
// Windows reports comes back unchanged, and never as a look-alike that names
// another file. For valid UTF-16 the bytes are exactly UTF-8.
std::string Utf8FromUtf16(std::u16string_view text);

// The same into `capacity` bytes at `out`, without allocating: as many whole
// characters of `text` as fit. Returns the number of bytes written.
std::size_t Utf8FromUtf16(std::u16string_view text, char* out, std::size_t capacity);

// The reverse. A byte that does not begin a well-formed sequence (a stray
// continuation byte, an overlong form, a value past U+10FFFF, a sequence cut
// short) becomes U+FFFD, one per byte.
std::u16string Utf16FromUtf8(std::string_view text);

// The same into `capacity` units at `out`, without allocating, for when
// memory may have run out: as many whole characters of `text` as fit, never
// half a surrogate pair. Returns the number of units written.
std::size_t Utf16FromUtf8(std::string_view text, char16_t* out, std::size_t capacity);

}  // namespace platform
