#include "platform/text/profile_integer.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace platform {
namespace {

static_assert(std::numeric_limits<int>::digits == 31, "settings integers are 32-bit");

constexpr bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

constexpr std::optional<std::uint32_t> HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
  return std::nullopt;
}

// Up to 8 significant hexadecimal digits, taken as the 32-bit pattern they
// spell. No digits at all, or a ninth significant one, is a failure.
std::optional<std::uint32_t> ParseHexPattern(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t pattern = 0;
  int significant = 0;
  for (const char c : digits) {
    const std::optional<std::uint32_t> digit = HexDigitValue(c);
    if (!digit) return std::nullopt;
    if (pattern != 0 || *digit != 0) ++significant;
    if (significant > 8) return std::nullopt;
    pattern = (pattern << 4) | *digit;  // exact: at most 8 digits of 4 bits
  }
  return pattern;
}

// The magnitude of a decimal number, if it is no more than `limit`. Stops at
// the first digit that would pass the limit, so no length of text overflows.
std::optional<std::uint32_t> ParseDecimalMagnitude(std::string_view digits, std::uint32_t limit) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t magnitude = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint32_t>(c - '0');
    if (magnitude > (limit - digit) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;  // exact: checked against limit above
  }
  return magnitude;
}

// Two's complement: a 32-bit pattern as the int it stands for.
int FromPattern(std::uint32_t pattern) {
  return static_cast<int>(static_cast<std::int32_t>(pattern));
}

}  // namespace

int ReadProfileInteger(std::string_view text, int defaultValue) {
  text = text.substr(0, kMaxProfileValueLength);

  // "0x" or "0X" at the very start stands for "$", provided something follows.
  // Dropping the '0' has the same effect: what is left starts with 'x' or
  // 'X', a hexadecimal prefix just like '$'. Only here does the upper-case
  // "0X" count as one: " 0X10" and "-0X10" are invalid.
  if (text.size() > 2 && (StartsWith(text, "0x") || StartsWith(text, "0X"))) {
    text.remove_prefix(1);
  }

  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));

  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }

  std::optional<std::uint32_t> pattern;
  if (!text.empty() && (text.front() == '$' || text.front() == 'x' || text.front() == 'X')) {
    pattern = ParseHexPattern(text.substr(1));
  } else if (StartsWith(text, "0x")) {
    pattern = ParseHexPattern(text.substr(2));
  } else {
    // The magnitude of INT_MIN is one more than INT_MAX's.
    const std::uint32_t limit = negative ? 2147483648U : 2147483647U;
    pattern = ParseDecimalMagnitude(text, limit);
  }
  if (!pattern) return defaultValue;
  // Negation modulo 2^32, exact for every pattern including 0x80000000.
  return FromPattern(negative ? 0U - *pattern : *pattern);
}

std::string ProfileIntegerText(int value) { return std::to_string(value); }

}  // namespace platform
