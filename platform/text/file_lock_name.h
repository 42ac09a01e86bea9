#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// FNV-1a, 64 bits: a small, well-known hash that is the same on every
// platform and needs no table. `hash` goes on from bytes hashed before.
inline constexpr std::uint64_t kFnv1a64Basis = 0xcbf29ce484222325;
std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash = kFnv1a64Basis);

// The same over UTF-16 text, each unit taken as two bytes, low byte first
// (UTF-16LE, as Windows keeps the text in memory). `Unit` is char16_t, or
// wchar_t on Windows, so that the system's own text is hashed as it is.
template <class Unit>
std::uint64_t Fnv1a64(std::basic_string_view<Unit> units, std::uint64_t hash = kFnv1a64Basis) {
  static_assert(sizeof(Unit) == 2, "UTF-16 units");
  for (const Unit unit : units) {
    const auto value = static_cast<std::uint16_t>(unit);
    const char bytes[] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    hash = Fnv1a64(std::string_view(bytes, 2), hash);
  }
  return hash;
}

// One folder on one volume, whichever path leads to it: the volume's serial
// number and the folder's file ID, as the system gives them for the open
// folder (the 128-bit ID, or the 64-bit file index in its low half).
struct FolderIdentity {
  std::uint64_t volumeSerial = 0;
  std::uint64_t fileIdLow = 0;
  std::uint64_t fileIdHigh = 0;
};

// Whether the system's answer tells one folder from another: some network
// servers give every file the index 0, and an ID of all ones means "none".
bool NamesOneFolder(const FolderIdentity& folder);

// The hash of a folder's identity. Only the low 32 bits of the volume serial
// count, as the older call gives no more: so the 128-bit answer and the
// 64-bit one of a folder whose ID fits in 64 bits give the same hash, and
// copies that reached the folder through calls of either kind still meet.
std::uint64_t FolderHash(const FolderIdentity& folder);

// The name of the mutex that every process of the session takes before it
// reads or writes one file: "Local\", the program's own family of locks,
// then "." and `hash` in 16 hex digits (for "Wexmor.Settings":
// "Local\Wexmor.Settings.0123456789abcdef"). The family is the program's, so
// that the locks of two programs never meet by chance. Mutex names can't hold
// a backslash past "Local\" and are limited in length, so the file is named
// by a hash. "Local\" keeps the mutex to the logon session it is made in:
// copies in other sessions (another user's, or a second one of the same
// user) and on other computers never meet it. A program run inside the
// session as another user (with "Run as") does.
template <class Unit>
std::basic_string<Unit> FileLockName(std::basic_string_view<Unit> family, std::uint64_t hash) {
  constexpr std::string_view kSession = "Local\\";
  constexpr std::string_view kDigits = "0123456789abcdef";
  // Written in place: no library code that grows a string.
  std::basic_string<Unit> name(kSession.size() + family.size() + 1 + 16, Unit{});
  auto out = std::copy(kSession.begin(), kSession.end(), name.begin());
  out = std::copy(family.begin(), family.end(), out);
  *out++ = static_cast<Unit>('.');
  for (int shift = 60; shift >= 0; shift -= 4) {
    *out++ = static_cast<Unit>(kDigits[(hash >> shift) & 0xF]);
  }
  return name;
}

// The lock of the file `foldedName` (its name alone, in upper case as the
// file system folds it) in `folder`.
template <class Unit>
std::basic_string<Unit> FileLockName(std::basic_string_view<Unit> family,
                                     const FolderIdentity& folder,
                                     std::basic_string_view<Unit> foldedName) {
  return FileLockName(family, Fnv1a64(foldedName, FolderHash(folder)));
}

// The lock of a file whose folder has no identity to be had, named by its
// path: the full path in one spelling for every way of naming the file
// (long form, upper case).
template <class Unit>
std::basic_string<Unit> FileLockName(std::basic_string_view<Unit> family,
                                     std::basic_string_view<Unit> normalisedPath) {
  return FileLockName(family, Fnv1a64(normalisedPath));
}

}  // namespace platform
