#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// FNV-1a, 64 bits: a small, well-known hash that is the same on every
// platform and needs no table.
std::uint64_t Fnv1a64(std::string_view bytes);

// The same over UTF-16 text, each unit taken as two bytes, low byte first
// (UTF-16LE, as Windows keeps the text in memory).
std::uint64_t Fnv1a64(std::u16string_view units);

// The name of the mutex that every process of the user's session takes
// before it reads or writes the file at `normalisedPath` (the full path in
// one spelling for every way of naming the file: long form, upper case).
// Mutex names can't hold a backslash and are limited in length, so the path
// is hashed: "Local\Wexmor.Settings." and its hash in 16 hex digits. "Local\"
// keeps it to the user's own session, where no other user can take it.
std::u16string FileLockName(std::u16string_view normalisedPath);

}  // namespace platform
