/*
 * Recomputes coordinates and their decimal text with MPFR. Both public coordinate functions go
 * through Coordinate, which settles the short lengths in integers and halves and sends the longer
 * ones through Combine, with a tail for the centre offset. RefereeText takes digits from
 * MpfrDigits, cuts them a second time if asked, and leaves the notation to Layout. A Real keeps
 * the precision it was built with, so the choice of Real decides where rounding happens.
 */
#include "tests/locator/mpfr_referee.h"

#include <mpfr.h>

namespace locator_test {
namespace {

// Significand widths in bits, counting the leading one.
constexpr mpfr_prec_t kExtended = 64;
constexpr mpfr_prec_t kDouble = 53;

// One MPFR number of a fixed precision; every assignment rounds to nearest,
// ties to even, into that precision. The recipe's values are far from the
// binary64 exponent limits, so MPFR's unbounded exponent changes nothing.
class Real {
 public:
  explicit Real(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
  ~Real() { mpfr_clear(value_); }
  // A copy would share the same MPFR storage, and both destructors would then clear it.
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

// Governs the intermediate steps only; the tail is kept at kDouble in either arithmetic.
mpfr_prec_t StepPrecision(Arithmetic arithmetic) {
  return arithmetic == Arithmetic::kRecipe ? kExtended : kDouble;
}

// dbl(step(step(numerator / divisor) + offset)): the extended-square term,
// with offset = 1/offsetDenominator rounded to the step precision.
void ExtendedSquareTerm(mpfr_ptr term, long numerator, unsigned long divisor,
                        unsigned long offsetDenominator, Arithmetic arithmetic) {
  const mpfr_prec_t step = StepPrecision(arithmetic);
  Real offset(step);
  mpfr_set_ui(offset.get(), 1, MPFR_RNDN);
  mpfr_div_ui(offset.get(), offset.get(), offsetDenominator, MPFR_RNDN);
  Real part(step);
  // The small integer is exact, so the division below is the first rounding of this quotient.
  // Latitude digit 4 gives 4/240 + 1/480 = 0.01875.
  mpfr_set_si(part.get(), numerator, MPFR_RNDN);
  mpfr_div_ui(part.get(), part.get(), divisor, MPFR_RNDN);
  mpfr_add(part.get(), part.get(), offset.get(), MPFR_RNDN);
  // The caller's term has 53 bits, so with 64-bit steps this copy rounds a second time. With
  // kPlainDouble it changes nothing.
  mpfr_set(term, part.get(), MPFR_RNDN);
}

// dbl(step(step(whole + step(subsquare / divisor)) + tail)).
double Combine(long whole, long subsquare, unsigned long divisor, mpfr_ptr tail,
               Arithmetic arithmetic) {
  const mpfr_prec_t step = StepPrecision(arithmetic);
  Real quotient(step);
  mpfr_set_si(quotient.get(), subsquare, MPFR_RNDN);
  mpfr_div_ui(quotient.get(), quotient.get(), divisor, MPFR_RNDN);
  Real cell(step);
  // Whole and subsquare are joined before the tail is added; another order would round differently
  // and could change the last bit.
  mpfr_add_si(cell.get(), quotient.get(), whole, MPFR_RNDN);
  Real sum(step);
  mpfr_add(sum.get(), cell.get(), tail, MPFR_RNDN);
  return mpfr_get_d(sum.get(), MPFR_RNDN);
}

// Digits are not range-checked, and a length other than 2, 4 or 6 is worked as eight characters.
double Coordinate(int length, long field, long square, long subsquare, long extended,
                  bool isLatitude, Arithmetic arithmetic) {
  // Lengths 2 and 4 are small integers and halves: exact in any arithmetic.
  const long fieldBase = isLatitude ? field * 10 - 90 : field * 20 - 180;
  if (length == 2) return static_cast<double>(fieldBase + (isLatitude ? 5 : 10));
  const long whole = fieldBase + (isLatitude ? square : square * 2);
  // Half a square is added to reach its centre: latitude digits 14 and 5 give 50 + 5 + 0.5 = 55.5.
  if (length == 4) return static_cast<double>(whole) + (isLatitude ? 0.5 : 1.0);
  Real tail(kDouble);
  if (length == 6) {
    // 1/48 and 1/24 enter as binary64 in both arithmetics.
    mpfr_set_ui(tail.get(), 1, MPFR_RNDN);
    // A subsquare is 1/24 degree high and 1/12 wide, so the tail is half of that.
    mpfr_div_ui(tail.get(), tail.get(), isLatitude ? 48 : 24, MPFR_RNDN);
  } else {
    ExtendedSquareTerm(tail.get(), extended, isLatitude ? 240 : 120, isLatitude ? 480 : 240,
                       arithmetic);
  }
  return Combine(whole, subsquare, isLatitude ? 24 : 12, tail.get(), arithmetic);
}

// "0.d1d2...", K and sign into the general layout.
std::string Layout(bool negative, std::string digits, long exponent, char separator) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  if (digits == "0") return "0";
  std::string text = negative ? "-" : "";
  const auto count = static_cast<long>(digits.size());
  // K counts the digits before the separator: 0.0001 has K = -3, while 1e15 has K = 16 and so
  // takes exponent form.
  if (exponent >= -3 && exponent <= 15) {
    if (exponent > 0) {
      // Pads with zeros when the digits run out: "1" with K = 3 becomes "100".
      for (long i = 0; i < exponent; ++i)
        text += i < count ? digits[static_cast<std::size_t>(i)] : '0';
      if (count > exponent) text += separator + digits.substr(static_cast<std::size_t>(exponent));
    } else {
      text += "0";
      text += separator;
      text += std::string(static_cast<std::size_t>(-exponent), '0') + digits;
    }
    return text;
  }
  text += digits[0];
  if (count > 1) text += separator + digits.substr(1);
  // One digit stands before the separator here and none in 0.d1d2..., hence K - 1.
  return text + "E" + std::to_string(exponent - 1);
}

// Correctly rounded digits of `value` from MPFR: the digit string (no sign)
// and K with value ~ 0.digits x 10^K.
std::string MpfrDigits(double value, int count, long& exponent) {
  // 53 bits hold the double exactly, so the digit conversion is the only rounding.
  Real exact(kDouble);
  mpfr_set_d(exact.get(), value, MPFR_RNDN);
  mpfr_exp_t k = 0;
  char* raw =
      mpfr_get_str(nullptr, &k, 10, static_cast<std::size_t>(count), exact.get(), MPFR_RNDN);
  // Drops the sign, which Layout adds back from its own argument; the copy must be made before raw
  // is freed.
  std::string digits = raw[0] == '-' ? raw + 1 : raw;
  mpfr_free_str(raw);
  exponent = static_cast<long>(k);
  return digits;
}

}  // namespace

double RefereeCoordinateRaw(int length, int field, int square, int subsquare, int extended,
                            bool isLatitude) {
  return Coordinate(length, field, square, subsquare, extended, isLatitude, Arithmetic::kRecipe);
}

double RefereeCoordinate(const AxisDigits& d, bool isLatitude, Arithmetic arithmetic) {
  return Coordinate(d.length, d.field, d.square, d.subsquare, d.extended, isLatitude, arithmetic);
}

std::string RefereeText(double value, int precision, char separator, DigitRounding rounding) {
  // Also true for -0.0, so zero never gets a minus sign.
  if (value == 0) return "0";
  long exponent = 0;
  if (rounding == DigitRounding::kDirect) {
    const std::string digits = MpfrDigits(value, precision, exponent);
    return Layout(value < 0, digits, exponent, separator);
  }
  std::string digits = MpfrDigits(value, 18, exponent);
  const auto keep = static_cast<std::size_t>(precision);
  if (keep < digits.size()) {
    // Must be read before the resize removes this digit.
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      std::size_t i = keep;
      while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
      // The kept digits were all nines. For 95 at precision 1, "9" carries to "1" and K goes from
      // 2 to 3, which prints as 100.
      if (i == 0) {
        digits = "1";
        ++exponent;
      } else {
        ++digits[i - 1];
      }
    }
  }
  return Layout(value < 0, digits, exponent, separator);
}

}  // namespace locator_test
