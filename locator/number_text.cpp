#include "locator/number_text.h"

#include <array>
#include <bit>
#include <cstdint>

#include "locator/decimal_rounding.h"

namespace locator {
namespace {

constexpr int kMaxPrecision = 18;
// Fixed notation covers 0.0001 <= magnitude < 10^15.
constexpr int kLowestFixedExponent = -3;
constexpr int kHighestFixedExponent = 15;

constexpr std::array<std::uint64_t, kMaxPrecision + 1> kTenPowers = [] {
  std::array<std::uint64_t, kMaxPrecision + 1> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

std::uint64_t TenPower(int n) { return kTenPowers[static_cast<std::size_t>(n)]; }

// Significant digits without trailing zeros, most significant first.
struct DigitString {
  std::array<char, kMaxPrecision> text{};
  int count = 0;
  int exponent = 0;  // K: value = 0.d1d2... x 10^K
};

// Cuts the 18 digits to `precision`, half up on the next digit: a carry out
// of the first digit leaves "1" one decade higher.
DigitString CutDigits(Decimal18 rounded, int precision) {
  std::uint64_t kept = rounded.digits;
  int exponent = rounded.exponent;
  if (precision < kMaxPrecision) {
    const std::uint64_t withNext = kept / TenPower(kMaxPrecision - 1 - precision);
    kept = withNext / 10;
    if (withNext % 10 >= 5) ++kept;
    if (kept == TenPower(precision)) {
      kept = TenPower(precision - 1);
      ++exponent;
    }
  }
  int count = precision;
  while (kept % 10 == 0) {
    kept /= 10;
    --count;
  }
  DigitString digits;
  digits.count = count;
  digits.exponent = exponent;
  for (int i = count - 1; i >= 0; --i) {
    digits.text[static_cast<std::size_t>(i)] = static_cast<char>('0' + kept % 10);
    kept /= 10;
  }
  return digits;
}

char* Copy(char* out, const char* text) {
  while (*text != '\0') *out++ = *text++;
  return out;
}

char* WriteFixed(char* out, const DigitString& d, char separator) {
  const char* digit = d.text.data();
  const char* const end = digit + d.count;
  if (d.exponent > 0) {
    for (int i = 0; i < d.exponent; ++i) *out++ = digit < end ? *digit++ : '0';
    if (digit == end) return out;
    *out++ = separator;
  } else {
    *out++ = '0';
    *out++ = separator;
    for (int i = 0; i < -d.exponent; ++i) *out++ = '0';
  }
  while (digit < end) *out++ = *digit++;
  return out;
}

char* WriteExponentForm(char* out, const DigitString& d, char separator) {
  *out++ = d.text[0];
  if (d.count > 1) {
    *out++ = separator;
    for (int i = 1; i < d.count; ++i) *out++ = d.text[static_cast<std::size_t>(i)];
  }
  *out++ = 'E';
  int power = d.exponent - 1;
  if (power < 0) {
    *out++ = '-';
    power = -power;
  }
  char reversed[4];
  int length = 0;
  do {
    reversed[length++] = static_cast<char>('0' + power % 10);
    power /= 10;
  } while (power != 0);
  while (length > 0) *out++ = reversed[--length];
  return out;
}

}  // namespace

char* WriteGeneral(char* out, double value, int precision, char decimalSeparator) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0x7FF) {
    if (fraction != 0) return Copy(out, "NAN");
    return Copy(out, negative ? "-INF" : "INF");
  }
  if (biased == 0 && fraction == 0) return Copy(out, "0");
  // value = significand * 2^exponent; subnormals have no hidden bit.
  const std::uint64_t significand = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int exponent = (biased == 0 ? 1 : biased) - 1075;

  const int digitsWanted =
      precision < 1 ? 1 : (precision > kMaxPrecision ? kMaxPrecision : precision);
  const DigitString digits = CutDigits(RoundTo18Digits(significand, exponent), digitsWanted);
  if (negative) *out++ = '-';
  if (digits.exponent >= kLowestFixedExponent && digits.exponent <= kHighestFixedExponent) {
    return WriteFixed(out, digits, decimalSeparator);
  }
  return WriteExponentForm(out, digits, decimalSeparator);
}

std::string FormatGeneral(double value, int precision, char decimalSeparator) {
  char buffer[kMaxGeneralLength];
  char* const end = WriteGeneral(buffer, value, precision, decimalSeparator);
  return std::string(buffer, end);
}

}  // namespace locator
