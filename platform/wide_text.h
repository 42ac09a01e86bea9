#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/utf16.h"

namespace platform {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

// The program's UTF-8 as the wide text the W functions of Windows take, and
// back: the one place where the program's text crosses into Windows. The
// only 8-bit texts Windows still gets are ASCII by their nature: the
// clipboard line (CF_TEXT), the verb and address of the home page, and the
// names of the functions looked up at run time in Windows' own libraries
// (names have no wide form).

inline std::wstring Wide(std::string_view utf8) {
  const std::u16string units = Utf16FromUtf8(utf8);
  return std::wstring(units.begin(), units.end());
}

inline std::string Utf8(std::wstring_view wide) {
  return Utf8FromUtf16(std::u16string(wide.begin(), wide.end()));
}

// Wide() into `buffer` on the stack, for when memory may have run out: as
// many whole characters as fit before a terminating zero. Returns the number
// of characters written before the zero.
template <std::size_t Size>
std::size_t WideInto(std::string_view utf8, wchar_t (&buffer)[Size]) {
  static_assert(Size > 0);
  std::array<char16_t, Size> units;
  const std::size_t length = Utf16FromUtf8(utf8, units.data(), Size - 1);
  std::copy_n(units.begin(), length, buffer);
  buffer[length] = L'\0';
  return length;
}

// Utf8() into `buffer` on the stack, without allocating: as many whole
// characters as fit before a terminating zero. Returns the number of bytes
// written before the zero.
template <std::size_t Size>
std::size_t Utf8Into(std::wstring_view wide, char (&buffer)[Size]) {
  static_assert(Size > 0);
  // No character has fewer bytes in UTF-8 than units in UTF-16, so no more
  // units than this can fit.
  std::array<char16_t, Size - 1> units;
  const std::size_t count = std::min(wide.size(), units.size());
  std::copy_n(wide.begin(), count, units.begin());
  const std::size_t length =
      Utf8FromUtf16(std::u16string_view(units.data(), count), buffer, Size - 1);
  buffer[length] = '\0';
  return length;
}

}  // namespace platform
