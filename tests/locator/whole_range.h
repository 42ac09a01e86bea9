#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace locator_test {

// The digit values behind one coordinate of a locator of `length` characters:
// field (0..17), square (0..9), subsquare (0..23), extended square (0..9).
struct AxisDigits {
  int length = 0;
  int field = 0;
  int square = 0;
  int subsquare = 0;
  int extended = 0;
};

// One coordinate value the program can produce: the locator that gives it
// (the other axis held at its lowest digits) and which of its outputs it is.
struct RangeCase {
  std::string locator;
  bool isLatitude = false;
  AxisDigits digits;
};

// Every latitude, then every longitude, that locators of 2, 4, 6 and 8
// characters yield, in a fixed order: 2 x (18 + 180 + 4320 + 43200) cases.
std::vector<RangeCase> WholeRange();

inline constexpr std::size_t kWholeRangeSize = 95436;

// FNV-1a, 64 bits, over each value's bit pattern (8 bytes, least significant
// first) followed by its 15-digit text and a newline. Both builds must arrive
// at kWholeRangeDigest; the native referee test proves the constant.
class Digest {
 public:
  void Add(double value, std::string_view text);
  std::uint64_t Value() const { return hash_; }

 private:
  void AddByte(unsigned char byte);
  std::uint64_t hash_ = 0xCBF29CE484222325u;
};

inline constexpr std::uint64_t kWholeRangeDigest = 0xE914E805176CA01Eu;

}  // namespace locator_test
