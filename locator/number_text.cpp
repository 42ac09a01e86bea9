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

constexpr std::uint32_t kTenPower9 = 1000000000u;

// "00".."99", so digits come out two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes value (below 10^9) as exactly nine digits, leading zeros included.
void WriteNineDigits(char* out, std::uint32_t value) {
  for (int i = 7; i >= 1; i -= 2) {
    const std::size_t pair = value % 100;
    value /= 100;
    out[i] = kDigitPairs[2 * pair];
    out[i + 1] = kDigitPairs[2 * pair + 1];
  }
  out[0] = static_cast<char>('0' + value);
}

// Significant digits without trailing zeros, most significant first.
struct DigitString {
  std::array<char, kMaxPrecision> text;
  int count;
  int exponent;  // K: value = 0.d1d2... x 10^K
};

// Cuts the 18 digits to `precision`, half up on the next digit: a carry out
// of the first digit leaves "1" one decade higher.
// Fills `d` in place: built elsewhere and copied, the digits written byte by
// byte would be read back as one block, which stalls the store buffer.
void CutDigits(Decimal18 rounded, int precision, DigitString& d) {
  d.exponent = rounded.exponent;
  WriteNineDigits(d.text.data(), static_cast<std::uint32_t>(rounded.digits / kTenPower9));
  WriteNineDigits(d.text.data() + 9, static_cast<std::uint32_t>(rounded.digits % kTenPower9));
  int count = precision;
  if (count < kMaxPrecision && d.text[static_cast<std::size_t>(count)] >= '5') {
    while (count > 0 && d.text[static_cast<std::size_t>(count - 1)] == '9') --count;
    if (count == 0) {
      d.text[0] = '1';
      count = 1;
      ++d.exponent;
    } else {
      ++d.text[static_cast<std::size_t>(count - 1)];
    }
  }
  // Once rounded up, the digits end where the carry stopped; any zeros left
  // at the end are dropped the same way.
  while (d.text[static_cast<std::size_t>(count - 1)] == '0') --count;
  d.count = count;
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
  DigitString digits;  // every field is set by CutDigits
  CutDigits(RoundTo18Digits(significand, exponent), digitsWanted, digits);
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
