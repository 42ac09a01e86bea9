#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "locator/number_text.h"

namespace {

double FromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

struct FormatCase {
  double value;
  int precision;
  char separator;
  const char* text;
};

const FormatCase kFormatCases[] = {
    // Zero, either sign.
    {0.0, 15, '.', "0"},
    {-0.0, 15, '.', "0"},
    // Integers, and the edges of fixed notation (0.0001 <= |x| < 1e15).
    {1.0, 15, '.', "1"},
    {10.0, 15, '.', "10"},
    {55.0, 15, '.', "55"},
    {999999999999999.0, 15, '.', "999999999999999"},
    {1e15, 15, '.', "1E15"},
    {0.0001, 15, '.', "0.0001"},
    {0.00009999, 15, '.', "9.999E-5"},
    {0.5, 15, '.', "0.5"},
    {2.5, 15, '.', "2.5"},
    {1.0 / 480, 15, '.', "0.00208333333333333"},
    // A carry out of the first digit moves up a decade: the largest double
    // below 10, and 999999999999999.9 which becomes exponent form.
    {FromBits(0x4023FFFFFFFFFFFFu), 15, '.', "10"},
    {999999999999999.9, 15, '.', "1E15"},
    {std::nextafter(0.0001, 0.0), 15, '.', "0.0001"},
    // The extremes of the format.
    {DBL_MAX, 15, '.', "1.79769313486232E308"},
    {-DBL_MAX, 18, '.', "-1.79769313486231571E308"},
    {DBL_MIN, 15, '.', "2.2250738585072E-308"},
    {FromBits(1), 15, '.', "4.94065645841247E-324"},
    {FromBits(1), 18, '.', "4.94065645841246544E-324"},
    {FromBits(0x000FFFFFFFFFFFFFu), 15, '.', "2.2250738585072E-308"},
    // Powers of ten stay exact.
    {1e22, 15, '.', "1E22"},
    {1e-5, 15, '.', "1E-5"},
    {1e100, 15, '.', "1E100"},
    {1e-300, 15, '.', "1E-300"},
    // The 18-digit rounding ties to even: 0.0100011825561523437|5 rounds up
    // (7 is odd), 0.0100030899047851562|5 stays (2 is even).
    {FromBits(0x3F847B8000000000u), 18, '.', "0.0100011825561523438"},
    {FromBits(0x3F847C8000000000u), 18, '.', "0.0100030899047851562"},
    // Two roundings: 322.002444385559|4995... is ...|500 at 18 digits, which
    // the half-up cut takes up, where one rounding to 15 would go down.
    {FromBits(0x4074200A031FC097u), 15, '.', "322.00244438556"},
    // Negative numbers and exponent form with a sign.
    {-1.5, 15, '.', "-1.5"},
    {-2.5e100, 15, '.', "-2.5E100"},
    {-1.5e-5, 15, '.', "-1.5E-5"},
    {-0.0001, 15, '.', "-0.0001"},
    // Other precisions, clamped to 1..18.
    {2.0 / 3, 1, '.', "0.7"},
    {2.0 / 3, 6, '.', "0.666667"},
    {2.0 / 3, 18, '.', "0.66666666666666663"},
    {2.0 / 3, 0, '.', "0.7"},
    {2.0 / 3, -5, '.', "0.7"},
    {2.0 / 3, 19, '.', "0.66666666666666663"},
    {95.0, 1, '.', "100"},
    {9.5e15, 1, '.', "1E16"},
    {123456.0, 3, '.', "123000"},
    {0.1, 17, '.', "0.10000000000000001"},
    {0.1, 16, '.', "0.1"},
    // The decimal separator is used as given.
    {55.7270833333333, 15, ',', "55,7270833333333"},
    {-1.5e-5, 15, ',', "-1,5E-5"},
    {0.0001, 15, ',', "0,0001"},
};

TEST(FormatGeneral, TextForTheWholeDoubleRange) {
  for (const FormatCase& c : kFormatCases) {
    EXPECT_EQ(locator::FormatGeneral(c.value, c.precision, c.separator), c.text)
        << std::hexfloat << c.value << " at precision " << c.precision;
  }
}

TEST(FormatGeneral, NotANumberAndInfinities) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(locator::FormatGeneral(inf, 15, '.'), "INF");
  EXPECT_EQ(locator::FormatGeneral(-inf, 15, '.'), "-INF");
  EXPECT_EQ(locator::FormatGeneral(nan, 15, '.'), "NAN");
  EXPECT_EQ(locator::FormatGeneral(-nan, 15, '.'), "NAN");
  EXPECT_EQ(locator::FormatGeneral(std::numeric_limits<double>::signaling_NaN(), 15, ','), "NAN");
}

TEST(FormatGeneral, NeverLongerThanItsStatedMaximum) {
  EXPECT_EQ(locator::FormatGeneral(-FromBits(0x000FFFFFFFFFFFFFu), 18, '.').size(),
            locator::kMaxGeneralLength);
  EXPECT_LE(locator::FormatGeneral(-0.000123456789012345678, 18, '.').size(),
            locator::kMaxGeneralLength);
}

}  // namespace
