#include "platform/text/utf16.h"

#include <cstdint>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsLeadSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsTrailSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A code point in one of the two forms: up to Most units of the form.
template <class Unit, std::size_t Most>
struct Encoded {
  Unit unit[Most];
  std::size_t count;
};

// The UTF-8 of a code point: one to four bytes.
using Bytes = Encoded<char, 4>;

Bytes Utf8Of(char32_t code) {
  const auto byte = [](char32_t value) { return static_cast<char>(value); };
  if (code < 0x80) return {{byte(code)}, 1};
  if (code < 0x800) return {{byte(0xC0 | (code >> 6)), byte(0x80 | (code & 0x3F))}, 2};
  if (code < 0x10000) {
    return {
        {byte(0xE0 | (code >> 12)), byte(0x80 | ((code >> 6) & 0x3F)), byte(0x80 | (code & 0x3F))},
        3};
  }
  return {{byte(0xF0 | (code >> 18)), byte(0x80 | ((code >> 12) & 0x3F)),
           byte(0x80 | ((code >> 6) & 0x3F)), byte(0x80 | (code & 0x3F))},
          4};
}

// Calls `emit` with the UTF-8 of each character of `text` in turn, a
// surrogate pair as one, until it returns false.
template <class Emit>
void EachUtf8(std::u16string_view text, Emit emit) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    if (IsLeadSurrogate(code) && i + 1 < text.size() && IsTrailSurrogate(text[i + 1])) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    if (!emit(Utf8Of(code))) return;
  }
}

// The UTF-16 of a code point: one unit, or a surrogate pair.
using Units = Encoded<char16_t, 2>;

Units Utf16Of(char32_t code) {
  if (code < 0x10000) return {{static_cast<char16_t>(code), 0}, 1};
  code -= 0x10000;
  return {{static_cast<char16_t>(0xD800 + (code >> 10)),
           static_cast<char16_t>(0xDC00 + (code & 0x3FF))},
          2};
}

// The code point of the well-formed sequence at the start of `text` and its
// length in bytes, or a length of 0 if there is none. Surrogate code points
// count as well-formed: they are how unpaired units travel.
struct Decoded {
  char32_t code;
  std::size_t length;
};

Decoded DecodeOne(std::string_view text) {
  const auto byteAt = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t first = byteAt(0);
  if (first < 0x80) return {first, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t smallest = 0;
  if ((first & 0xE0) == 0xC0) {
    length = 2, code = first & 0x1Fu, smallest = 0x80;
  } else if ((first & 0xF0) == 0xE0) {
    length = 3, code = first & 0x0Fu, smallest = 0x800;
  } else if ((first & 0xF8) == 0xF0) {
    length = 4, code = first & 0x07u, smallest = 0x10000;
  } else {
    return {0, 0};
  }
  if (text.size() < length) return {0, 0};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byteAt(i) & 0xC0) != 0x80) return {0, 0};
    code = (code << 6) | (byteAt(i) & 0x3Fu);
  }
  if (code < smallest || code > 0x10FFFF) return {0, 0};
  return {code, length};
}

// Calls `emit` with the UTF-16 of each character of `text` in turn, until it
// returns false.
template <class Emit>
void EachUtf16(std::string_view text, Emit emit) {
  while (!text.empty()) {
    const Decoded decoded = DecodeOne(text);
    const bool malformed = decoded.length == 0;
    if (!emit(Utf16Of(malformed ? kReplacement : decoded.code))) return;
    text.remove_prefix(malformed ? 1 : decoded.length);
  }
}

// Writes the characters that `each` hands on, whole, to `out` while they
// fit into `capacity` units; returns the number of units written.
template <class Unit, class Each>
std::size_t WriteWhole(Each each, Unit* out, std::size_t capacity) {
  std::size_t written = 0;
  each([&](const auto& character) {
    if (capacity - written < character.count) return false;
    for (std::size_t i = 0; i < character.count; ++i) out[written++] = character.unit[i];
    return true;
  });
  return written;
}

// All the characters that `each` hands on, as a string of their units.
template <class String, class Each>
String WriteAll(Each each, std::size_t expectedUnits) {
  String out;
  out.reserve(expectedUnits);
  each([&out](const auto& character) {
    out.append(character.unit, character.count);
    return true;
  });
  return out;
}

}  // namespace

std::string Utf8FromUtf16(std::u16string_view text) {
  return WriteAll<std::string>([text](auto emit) { EachUtf8(text, emit); }, text.size());
}

std::size_t Utf8FromUtf16(std::u16string_view text, char* out, std::size_t capacity) {
  return WriteWhole([text](auto emit) { EachUtf8(text, emit); }, out, capacity);
}

std::u16string Utf16FromUtf8(std::string_view text) {
  return WriteAll<std::u16string>([text](auto emit) { EachUtf16(text, emit); }, text.size());
}

std::size_t Utf16FromUtf8(std::string_view text, char16_t* out, std::size_t capacity) {
  return WriteWhole([text](auto emit) { EachUtf16(text, emit); }, out, capacity);
}

}  // namespace platform
