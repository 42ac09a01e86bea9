#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "locator/locator.h"
#include "locator/number_text.h"
#include "tests/locator/mpfr_referee.h"
#include "tests/locator/whole_range.h"

namespace {

using locator_test::Arithmetic;
using locator_test::DigitRounding;
using locator_test::RefereeText;

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

double LibraryValue(const std::string& text, bool isLatitude) {
  double latitude = 0;
  double longitude = 0;
  locator::LocatorToLatLong(text, latitude, longitude);
  return isLatitude ? latitude : longitude;
}

// Reports the first few mismatches of a large sweep, and counts them all.
class MismatchLog {
 public:
  explicit MismatchLog(const char* what) : what_(what) {}
  void Check(bool same, const std::string& detail) {
    if (same) return;
    if (++count_ <= 10) ADD_FAILURE() << what_ << ": " << detail;
  }
  int count() const { return count_; }

 private:
  const char* what_;
  int count_ = 0;
};

TEST(Referee, EveryCoordinateValueBitForBitAndAsText) {
  const auto cases = locator_test::WholeRange();
  MismatchLog bits("value bits");
  MismatchLog texts("15-digit text");
  std::set<std::pair<bool, std::uint64_t>> distinct;
  int plainPrintsDifferently = 0;
  locator_test::Digest digest;
  for (const auto& c : cases) {
    const double referee =
        locator_test::RefereeCoordinate(c.digits, c.isLatitude, Arithmetic::kRecipe);
    const std::string refereeText = RefereeText(referee, 15, '.', DigitRounding::kDirect);
    const double library = LibraryValue(c.locator, c.isLatitude);
    bits.Check(Bits(library) == Bits(referee), c.locator);
    texts.Check(locator::FormatGeneral(library, 15, '.') == refereeText,
                c.locator + " should print " + refereeText);
    distinct.insert({c.isLatitude, Bits(referee)});
    digest.Add(referee, refereeText);

    const double plain =
        locator_test::RefereeCoordinate(c.digits, c.isLatitude, Arithmetic::kPlainDouble);
    if (RefereeText(plain, 15, '.', DigitRounding::kDirect) != refereeText)
      ++plainPrintsDifferently;
  }
  EXPECT_EQ(bits.count(), 0);
  EXPECT_EQ(texts.count(), 0);
  EXPECT_EQ(distinct.size(), locator_test::kWholeRangeSize);
  // The extended steps matter: naive binary64 changes the last printed digit
  // of exactly these many values.
  EXPECT_EQ(plainPrintsDifferently, 18);
  EXPECT_EQ(digest.Value(), locator_test::kWholeRangeDigest)
      << "referee digest 0x" << std::hex << digest.Value();
}

// The value the formula gives for any text, locator or not, with the digit
// values taken from the unsigned character codes.
double RefereeValue(const std::string& text, bool isLatitude) {
  const auto length = static_cast<int>(text.size());
  const auto at = [&text](std::size_t i, int base) {
    return i < text.size() ? static_cast<int>(static_cast<unsigned char>(text[i])) - base : 0;
  };
  const std::size_t axis = isLatitude ? 1 : 0;
  return locator_test::RefereeCoordinateRaw(length, at(axis, 'A'), at(axis + 2, '0'),
                                            at(axis + 4, 'A'), at(axis + 6, '0'), isLatitude);
}

// Characters outside their class still go through the formula, with the
// digit value taken from the unsigned character code.
TEST(Referee, OutOfClassCharactersFollowTheFormula) {
  using namespace std::string_literals;
  const std::string texts[] = {
      "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"s,
      "\0\0\0\0\0\0\0\0"s,
      "jo65fr24"s,
      "zz99zz99"s,
      "!~!~!~!~"s,
      "\x80\x7F\xC1\x30\x41\x39\x5A\x3A"s,
      "ZZ",
      "zz~~",
      "\xFF\xFF\xFF\xFF\xFF\xFF"s,
      "\0\0\0\0\0\0"s,
      "JO65FR2\xFF"s,
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(Bits(LibraryValue(text, true)), Bits(RefereeValue(text, true)))
        << "latitude, " << text.size() << " bytes";
    EXPECT_EQ(Bits(LibraryValue(text, false)), Bits(RefereeValue(text, false)))
        << "longitude, " << text.size() << " bytes";
  }
}

// The subsquare and extended-square terms are tabulated for the characters of
// their class alone: every character code in those positions, on both sides
// of each class's edges, still follows the formula.
TEST(Referee, EveryCharacterCodeInTheSubsquareAndExtendedPositions) {
  MismatchLog mismatches("character code");
  for (std::size_t position = 4; position < 8; ++position) {
    for (int code = 0; code < 256; ++code) {
      std::string text = "JO65FR24";
      text[position] = static_cast<char>(code);
      const bool isLatitude = position % 2 == 1;
      mismatches.Check(Bits(LibraryValue(text, isLatitude)) == Bits(RefereeValue(text, isLatitude)),
                       "code " + std::to_string(code) + " at position " + std::to_string(position));
    }
  }
  EXPECT_EQ(mismatches.count(), 0);
}

double PowerOfTen(long k) {
  mpfr_t p;
  mpfr_init2(p, 200);
  mpfr_ui_pow_ui(p, 10, static_cast<unsigned long>(k < 0 ? -k : k), MPFR_RNDN);
  if (k < 0) mpfr_ui_div(p, 1, p, MPFR_RNDN);
  const double result = mpfr_get_d(p, MPFR_RNDN);
  mpfr_clear(p);
  return result;
}

// 18 digits half-even, then the half-up cut, against MPFR's correctly
// rounded 18 digits: for random doubles of every exponent and around every
// power of ten (where the decimal exponent estimate and the carries turn).
TEST(Referee, GeneralFormatAcrossTheDoubleRange) {
  MismatchLog log("general format");
  const auto check = [&log](double value, int precision, char separator) {
    const std::string expected =
        RefereeText(value, precision, separator, DigitRounding::kEighteenThenHalfUp);
    const std::string actual = locator::FormatGeneral(value, precision, separator);
    log.Check(actual == expected, std::to_string(Bits(value)) + " at " + std::to_string(precision) +
                                      ": " + actual + " instead of " + expected);
  };
  std::mt19937_64 random(20261218);
  for (int i = 0; i < 6000; ++i) {
    const double value = std::bit_cast<double>(random());
    if (!std::isfinite(value)) continue;
    check(value, 1 + static_cast<int>(random() % 18), (i % 2) == 0 ? '.' : ',');
  }
  for (long k = -323; k <= 308; ++k) {
    const double power = PowerOfTen(k);
    for (const double value :
         {power, std::nextafter(power, 0.0), std::nextafter(power, HUGE_VAL)}) {
      for (const int precision : {1, 15, 17, 18}) check(value, precision, '.');
    }
  }
  // Subnormals and the first few doubles.
  for (std::uint64_t bits = 1; bits < 200; ++bits) check(std::bit_cast<double>(bits), 18, '.');
  EXPECT_EQ(log.count(), 0);
}

}  // namespace
