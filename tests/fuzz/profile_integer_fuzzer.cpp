// Feeds arbitrary bytes to ReadProfileInteger and checks every answer against
// a second, independently written reading of the same rules.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/profile_integer.h"

namespace {

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) {
  return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The rules again, by another road: the text is rewritten, the digits are
// validated as a whole and converted by std::from_chars into 64 bits, and
// the range is checked in signed 64-bit arithmetic.
std::optional<int> ReferenceRead(std::string_view input) {
  std::string text(input.substr(0, 2047));
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.replace(0, 2, "$");
  }
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  int base = 10;
  if (at < text.size() && (text[at] == '$' || text[at] == 'x' || text[at] == 'X')) {
    base = 16;
    at += 1;
  } else if (text.compare(at, 2, "0x") == 0) {
    base = 16;
    at += 2;
  }
  std::string_view digits = std::string_view(text).substr(at);
  if (digits.empty()) return std::nullopt;
  if (!std::all_of(digits.begin(), digits.end(), base == 16 ? IsHexDigit : IsDecimalDigit)) {
    return std::nullopt;
  }
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
  if (digits.size() > (base == 16 ? 8U : 10U)) return std::nullopt;
  std::uint64_t magnitude = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);

  if (base == 16) {
    // Two's complement negation of the 32-bit pattern.
    auto pattern = static_cast<std::uint32_t>(magnitude);
    if (negative) pattern = ~pattern + 1U;
    return static_cast<std::int32_t>(pattern);
  }
  const std::int64_t value =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

void Check(bool ok, const char* what, std::string_view text, int got, int want) {
  if (ok) return;
  std::fprintf(stderr, "%s: got %d, want %d, for %zu bytes of text\n", what, got, want,
               text.size());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Two defaults apart, so a valid text that reads as one of them still shows.
  constexpr int kDefaultA = 0x5EED;
  constexpr int kDefaultB = -1;
  const int a = platform::ReadProfileInteger(text, kDefaultA);
  const int b = platform::ReadProfileInteger(text, kDefaultB);
  if (const std::optional<int> expected = ReferenceRead(text)) {
    Check(a == *expected && b == *expected, "valid text", text, a, *expected);
    const int back = platform::ReadProfileInteger(platform::ProfileIntegerText(a), kDefaultA);
    Check(back == a, "written text reads back", text, back, a);
  } else {
    Check(a == kDefaultA && b == kDefaultB, "invalid text", text, a, kDefaultA);
  }
  return 0;
}
