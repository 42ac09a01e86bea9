#include "locator/locator.h"

#include <array>
#include <cstdint>

#include "locator/exact_binary.h"

namespace locator {
namespace {

constexpr std::size_t kMaxLength = 8;

int Code(char c) { return static_cast<unsigned char>(c); }
bool InRange(char c, char first, char last) { return Code(c) >= first && Code(c) <= last; }
bool IsFieldLetter(char c) { return InRange(c, 'A', 'R'); }
bool IsDigit(char c) { return InRange(c, '0', '9'); }
bool IsSubsquareLetter(char c) { return InRange(c, 'A', 'X'); }

int LetterValue(char c) { return Code(c) - 'A'; }
int DigitValue(char c) { return Code(c) - '0'; }

// The recipe's constants: 1/48 and 1/24 rounded to binary64, 1/480 and 1/240
// rounded to the extended format.
constexpr ExactBinary kDouble1Over48 = FromDoubleBits(0x3F95555555555555u);
constexpr ExactBinary kDouble1Over24 = FromDoubleBits(0x3FA5555555555555u);
constexpr ExactBinary kExtended1Over480 = FromExtendedBits(0x8888888888888889u, 0x3FF6);
constexpr ExactBinary kExtended1Over240 = FromExtendedBits(0x8888888888888889u, 0x3FF7);
constexpr ExactBinary kHalf = FromScaled(1, -1);

// Every term that depends on one character alone, worked out at compile time
// for all 256 character codes, so the run-time work is two additions and
// three roundings per coordinate.
using ByCode = std::array<ExactBinary, 256>;

// ext(digit / denominator), digit = code - base.
constexpr ByCode QuotientTable(int base, std::uint32_t denominator) {
  ByCode table{};
  for (int code = 0; code < 256; ++code) {
    table[static_cast<std::size_t>(code)] =
        RoundedQuotient<kExtendedBits>(code - base, denominator);
  }
  return table;
}

// dbl(ext(ext(digit / denominator) + offset)): the extended-square term.
constexpr ByCode ExtendedSquareTable(std::uint32_t denominator, ExactBinary offset) {
  ByCode table{};
  for (int code = 0; code < 256; ++code) {
    const ExactBinary step = RoundedQuotient<kExtendedBits>(code - '0', denominator);
    const ExactBinary sum = Rounded<kExtendedBits>(Plus(step, offset));
    table[static_cast<std::size_t>(code)] = Rounded<kDoubleBits>(sum);
  }
  return table;
}

constexpr ByCode kSubsquareLatitude = QuotientTable('A', 24);
constexpr ByCode kSubsquareLongitude = QuotientTable('A', 12);
constexpr ByCode kExtendedLatitude = ExtendedSquareTable(240, kExtended1Over480);
constexpr ByCode kExtendedLongitude = ExtendedSquareTable(120, kExtended1Over240);

const ExactBinary& Term(const ByCode& table, char c) {
  return table[static_cast<std::size_t>(Code(c))];
}

// dbl(ext(ext(whole + subsquare) + tail)).
double Combine(int whole, const ExactBinary& subsquare, const ExactBinary& tail) {
  const ExactBinary cell = Rounded<kExtendedBits>(Plus(FromInteger(whole), subsquare));
  return ToDoubleViaExtended(Plus(cell, tail));
}

}  // namespace

int LocatorLevel(std::string_view locator) {
  const std::string_view text = locator.substr(0, kMaxLength);
  const std::size_t length = text.size();
  if (length != 2 && length != 4 && length != 6 && length != 8) return 0;
  if (!IsFieldLetter(text[0]) || !IsFieldLetter(text[1])) return 0;
  if (length >= 4 && (!IsDigit(text[2]) || !IsDigit(text[3]))) return 0;
  if (length >= 6 && (!IsSubsquareLetter(text[4]) || !IsSubsquareLetter(text[5]))) return 0;
  if (length == 8 && (!IsDigit(text[6]) || !IsDigit(text[7]))) return 0;
  return static_cast<int>(length / 2);
}

void LocatorToLatLong(std::string_view locator, double& latitude, double& longitude) {
  const std::string_view text = locator.substr(0, kMaxLength);
  const std::size_t length = text.size();
  if (length != 2 && length != 4 && length != 6 && length != 8) {
    latitude = 0.0;
    longitude = 0.0;
    return;
  }
  const int fieldLongitude = LetterValue(text[0]);
  const int fieldLatitude = LetterValue(text[1]);
  if (length == 2) {
    latitude = ToDouble(FromInteger(fieldLatitude * 10 - 90 + 5));
    longitude = ToDouble(FromInteger(fieldLongitude * 20 - 180 + 10));
    return;
  }
  // The south-west corner of the square, in whole degrees.
  const int squareLatitude = fieldLatitude * 10 - 90 + DigitValue(text[3]);
  const int squareLongitude = fieldLongitude * 20 - 180 + DigitValue(text[2]) * 2;
  if (length == 4) {
    latitude = ToDouble(Plus(FromInteger(squareLatitude), kHalf));
    longitude = ToDouble(FromInteger(squareLongitude + 1));
    return;
  }
  const ExactBinary& subsquareLatitude = Term(kSubsquareLatitude, text[5]);
  const ExactBinary& subsquareLongitude = Term(kSubsquareLongitude, text[4]);
  if (length == 6) {
    latitude = Combine(squareLatitude, subsquareLatitude, kDouble1Over48);
    longitude = Combine(squareLongitude, subsquareLongitude, kDouble1Over24);
    return;
  }
  latitude = Combine(squareLatitude, subsquareLatitude, Term(kExtendedLatitude, text[7]));
  longitude = Combine(squareLongitude, subsquareLongitude, Term(kExtendedLongitude, text[6]));
}

}  // namespace locator
