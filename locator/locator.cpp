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

// ext(digit / denominator): the subsquare term.
struct SubsquareTerm {
  std::uint32_t denominator;
  constexpr ExactBinary operator()(int digit) const {
    return RoundedQuotient<kExtendedBits>(digit, denominator);
  }
};

// dbl(ext(ext(digit / denominator) + offset)): the extended-square term.
struct ExtendedSquareTerm {
  std::uint32_t denominator;
  ExactBinary offset;
  constexpr ExactBinary operator()(int digit) const {
    const ExactBinary step = RoundedQuotient<kExtendedBits>(digit, denominator);
    return Rounded<kDoubleBits>(Rounded<kExtendedBits>(Plus(step, offset)));
  }
};

// A term that depends on one character alone, worked out at compile time for
// the Count characters of its class from First on, so that the run-time work
// is two additions and three roundings per coordinate. Any other character
// (LocatorToLatLong gives a value for those too) is worked out when it comes,
// by the same function.
template <class Term, char First, std::size_t Count>
class TermByCharacter {
 public:
  constexpr explicit TermByCharacter(Term term) : term_(term) {
    for (std::size_t digit = 0; digit < Count; ++digit)
      table_[digit] = term(static_cast<int>(digit));
  }

  ExactBinary operator()(char c) const {
    const int digit = Code(c) - First;
    if (digit < 0 || digit >= static_cast<int>(Count)) return term_(digit);
    return table_[static_cast<std::size_t>(digit)];
  }

 private:
  Term term_;
  std::array<ExactBinary, Count> table_{};
};

using SubsquareLetterTerm = TermByCharacter<SubsquareTerm, 'A', 24>;
using ExtendedDigitTerm = TermByCharacter<ExtendedSquareTerm, '0', 10>;

constexpr SubsquareLetterTerm kSubsquareLatitude{SubsquareTerm{24}};
constexpr SubsquareLetterTerm kSubsquareLongitude{SubsquareTerm{12}};
constexpr ExtendedDigitTerm kExtendedLatitude{ExtendedSquareTerm{240, kExtended1Over480}};
constexpr ExtendedDigitTerm kExtendedLongitude{ExtendedSquareTerm{120, kExtended1Over240}};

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
  const ExactBinary subsquareLatitude = kSubsquareLatitude(text[5]);
  const ExactBinary subsquareLongitude = kSubsquareLongitude(text[4]);
  if (length == 6) {
    latitude = Combine(squareLatitude, subsquareLatitude, kDouble1Over48);
    longitude = Combine(squareLongitude, subsquareLongitude, kDouble1Over24);
    return;
  }
  latitude = Combine(squareLatitude, subsquareLatitude, kExtendedLatitude(text[7]));
  longitude = Combine(squareLongitude, subsquareLongitude, kExtendedLongitude(text[6]));
}

}  // namespace locator
