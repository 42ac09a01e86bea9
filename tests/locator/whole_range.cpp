/*
 * Lists the locators that cover each axis and provides the running hash for their values. AddAxis
 * steps through the digits, LocatorFor spells each set as text, and WholeRange joins latitudes and
 * longitudes. The hash depends on the order of its input, so reordering these loops changes a
 * digest taken over the list.
 */
#include "tests/locator/whole_range.h"

#include <bit>

namespace locator_test {
namespace {

char Letter(int value) { return static_cast<char>('A' + value); }
char Digit(int value) { return static_cast<char>('0' + value); }

// Builds the locator whose `isLatitude` axis has the given digits and whose
// other axis has the lowest ones.
std::string LocatorFor(const AxisDigits& d, bool isLatitude) {
  const char fixedLetter = 'A';
  const char fixedDigit = '0';
  // Longitude comes first in each pair: latitude digits 14 and 5 at length 4 give "AO05".
  const auto pair = [isLatitude](char mine, char other) {
    return isLatitude ? std::string{other, mine} : std::string{mine, other};
  };
  std::string text = pair(Letter(d.field), fixedLetter);
  if (d.length >= 4) text += pair(Digit(d.square), fixedDigit);
  if (d.length >= 6) text += pair(Letter(d.subsquare), fixedLetter);
  if (d.length >= 8) text += pair(Digit(d.extended), fixedDigit);
  return text;
}

void AddAxis(std::vector<RangeCase>& cases, bool isLatitude) {
  for (int length = 2; length <= 8; length += 2) {
    // A level the length lacks runs once with digit 0, so length 6 yields 18 * 10 * 24 = 4320
    // cases.
    const int squares = length >= 4 ? 10 : 1;
    const int subsquares = length >= 6 ? 24 : 1;
    const int extendeds = length >= 8 ? 10 : 1;
    for (int field = 0; field < 18; ++field) {
      for (int square = 0; square < squares; ++square) {
        for (int subsquare = 0; subsquare < subsquares; ++subsquare) {
          for (int extended = 0; extended < extendeds; ++extended) {
            const AxisDigits digits{length, field, square, subsquare, extended};
            cases.push_back({LocatorFor(digits, isLatitude), isLatitude, digits});
          }
        }
      }
    }
  }
}

}  // namespace

std::vector<RangeCase> WholeRange() {
  std::vector<RangeCase> cases;
  cases.reserve(kWholeRangeSize);
  AddAxis(cases, true);
  AddAxis(cases, false);
  return cases;
}

void Digest::AddByte(unsigned char byte) {
  // FNV-1a needs the XOR before the multiplication, which wraps modulo 2^64.
  hash_ ^= byte;
  hash_ *= 0x100000001B3u;
}

void Digest::Add(double value, std::string_view text) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  // Shifting fixes the byte order whatever the machine's endianness.
  for (int i = 0; i < 8; ++i) AddByte(static_cast<unsigned char>(bits >> (8 * i)));
  for (const char c : text) AddByte(static_cast<unsigned char>(c));
  AddByte('\n');
}

}  // namespace locator_test
