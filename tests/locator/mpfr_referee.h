#pragma once

#include <string>

#include "tests/locator/whole_range.h"

namespace locator_test {

// An independent working of the rules with GNU MPFR, to judge the library.

enum class Arithmetic {
  kRecipe,      // the centre recipe: extended (64-bit) steps, binary64 where it stores one
  kPlainDouble  // every step rounded to binary64, the naive way
};

// The coordinate that the recipe gives for these digits on this axis.
double RefereeCoordinate(const AxisDigits& digits, bool isLatitude, Arithmetic arithmetic);

// As above but for any digit values, in the order
// (field, square, subsquare, extended), as out-of-class characters give them.
double RefereeCoordinateRaw(int length, int field, int square, int subsquare, int extended,
                            bool isLatitude);

// Text in the general format. kDirect rounds straight to `precision` digits
// (correct rounding, as mpfr_get_str does); kEighteenThenHalfUp first rounds
// correctly to 18 digits and then cuts half up: the general format's own rule.
enum class DigitRounding { kDirect, kEighteenThenHalfUp };
std::string RefereeText(double value, int precision, char separator, DigitRounding rounding);

}  // namespace locator_test
