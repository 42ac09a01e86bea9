#pragma once

#include <cstddef>
#include <string>

namespace locator {

// The general number format, for every double.
//
// The value is first rounded to 18 significant digits (to nearest, ties to
// even), then that digit string is cut to `precision` digits, rounding half
// up on the first dropped digit, and trailing zeros are dropped. With K the
// decimal exponent (value = 0.d1d2... x 10^K), the text is fixed notation
// when -3 <= K <= 15 ("55.5", "0.0001", "999999999999999") and otherwise
// one digit, the other digits after the separator, then "E", an optional
// "-" and the exponent K - 1 ("1E15", "1.5E-5", "-2.5E100"). There is no
// "+" and no thousands separator.
//
// `precision` counts significant digits; it is clamped to 1..18, since the
// 18-digit rounding is all there is to cut from. Zero of either sign prints
// "0". NaN of any sign prints "NAN", infinities "INF" and "-INF".
// `decimalSeparator` is used as given.
std::string FormatGeneral(double value, int precision, char decimalSeparator);

// The longest text FormatGeneral can produce ("-0.000" and 18 digits, or
// "-d.", 17 digits and "E-324").
inline constexpr std::size_t kMaxGeneralLength = 25;

// The same text, written to `out` (room for kMaxGeneralLength characters, no
// terminator); returns the end of what was written.
char* WriteGeneral(char* out, double value, int precision, char decimalSeparator);

}  // namespace locator
