#pragma once

#include <bit>
#include <cstdint>

#include "locator/uint128.h"

namespace locator {

// An exact model of the two roundings the centre recipe uses: to the 80-bit
// extended format (64-bit significand) and to binary64 (53 bits), both to
// nearest, ties to even. Doing this in integers makes the result the same on
// every target, whatever the FPU's precision control or excess precision.
//
// A value is a signed (two's complement) 128-bit count of 2^-112 units, so
// |value| < 2^15. Every operand and sum the recipe meets, even for characters
// outside the locator classes, is below 2^13 in magnitude and a multiple of
// 2^-72 (the extended ulp of 1/480), so sums are exact and a quotient keeps
// at least 40 bits beyond those that rounding keeps, plus a sticky flag.
struct ExactBinary {
  static constexpr int kFractionBits = 112;
  Uint128 units;
};

inline constexpr int kExtendedBits = 64;
inline constexpr int kDoubleBits = 53;

constexpr bool IsNegative(ExactBinary x) { return (x.units.high >> 63) != 0; }

constexpr ExactBinary FromInteger(std::int64_t n) {
  const std::uint64_t magnitude =
      n < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  const Uint128 units = ShiftLeft({0, magnitude}, ExactBinary::kFractionBits);
  return {n < 0 ? Negate(units) : units};
}

// significand * 2^exponent, for the constants given by their bit patterns;
// the value must be a multiple of 2^-112 below 2^15.
constexpr ExactBinary FromScaled(std::uint64_t significand, int exponent) {
  return {ShiftLeft({0, significand}, exponent + ExactBinary::kFractionBits)};
}

constexpr ExactBinary FromDoubleBits(std::uint64_t bits) {
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t significand =
      (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  return FromScaled(significand, biased - 1075);
}

constexpr ExactBinary FromExtendedBits(std::uint64_t significand, int biasedExponent) {
  return FromScaled(significand, biasedExponent - 16383 - 63);
}

constexpr ExactBinary Plus(ExactBinary a, ExactBinary b) { return {Add(a.units, b.units)}; }

// Rounds a magnitude to `bits` significant bits, to nearest, ties to even;
// `sticky` says the true value lies a little above `magnitude`.
constexpr Uint128 RoundMagnitude(Uint128 magnitude, bool sticky, int bits) {
  if (IsZero(magnitude)) return magnitude;
  const int dropped = HighestBit(magnitude) + 1 - bits;
  if (dropped <= 0) return magnitude;
  // unit is the weight of the last kept bit; the dropped part is compared
  // with half of it and the kept part is a multiple of it.
  const Uint128 unit = ShiftLeft({0, 1}, dropped);
  const Uint128 half = ShiftRight(unit, 1);
  const Uint128 mask = Add(unit, {~std::uint64_t{0}, ~std::uint64_t{0}});
  const Uint128 rest{magnitude.high & mask.high, magnitude.low & mask.low};
  const Uint128 kept{magnitude.high & ~mask.high, magnitude.low & ~mask.low};
  const bool keptIsOdd = ((kept.high & unit.high) | (kept.low & unit.low)) != 0;
  const bool up = Less(half, rest) || (rest == half && (sticky || keptIsOdd));
  return up ? Add(kept, unit) : kept;
}

// Rounding to nearest-even is symmetric, so a negative value rounds as its
// magnitude does.
constexpr ExactBinary Rounded(ExactBinary x, int bits) {
  const bool negative = IsNegative(x);
  const Uint128 magnitude = RoundMagnitude(negative ? Negate(x.units) : x.units, false, bits);
  return {negative ? Negate(magnitude) : magnitude};
}

// numerator / denominator rounded to `bits` bits; |numerator| < 2^15 and
// 0 < denominator < 2^32. The long division runs on 32-bit pieces, so every
// step divides a 64-bit number by the denominator.
constexpr ExactBinary RoundedQuotient(std::int64_t numerator, std::uint32_t denominator, int bits) {
  const Uint128 dividend = FromInteger(numerator < 0 ? -numerator : numerator).units;
  const std::uint32_t pieces[4] = {
      static_cast<std::uint32_t>(dividend.high >> 32), static_cast<std::uint32_t>(dividend.high),
      static_cast<std::uint32_t>(dividend.low >> 32), static_cast<std::uint32_t>(dividend.low)};
  std::uint64_t quotientPieces[4] = {};
  std::uint64_t remainder = 0;
  for (int i = 0; i < 4; ++i) {
    const std::uint64_t current = (remainder << 32) | pieces[i];
    quotientPieces[i] = current / denominator;
    remainder = current % denominator;
  }
  const Uint128 quotient{(quotientPieces[0] << 32) | quotientPieces[1],
                         (quotientPieces[2] << 32) | quotientPieces[3]};
  const Uint128 magnitude = RoundMagnitude(quotient, remainder != 0, bits);
  return {numerator < 0 ? Negate(magnitude) : magnitude};
}

// Rounds to binary64 and builds the double from its bit pattern, so no
// floating-point operation (and no excess precision) is involved. The
// model's range keeps the result a normal number.
constexpr double ToDouble(ExactBinary x) {
  const bool negative = IsNegative(x);
  const Uint128 magnitude =
      RoundMagnitude(negative ? Negate(x.units) : x.units, false, kDoubleBits);
  if (IsZero(magnitude)) return 0.0;
  const int top = HighestBit(magnitude);
  const Uint128 significand =
      top >= 52 ? ShiftRight(magnitude, top - 52) : ShiftLeft(magnitude, 52 - top);
  const auto biased = static_cast<std::uint64_t>(top - ExactBinary::kFractionBits + 1023);
  const std::uint64_t bits = (negative ? std::uint64_t{1} << 63 : 0) | (biased << 52) |
                             (significand.low & ((std::uint64_t{1} << 52) - 1));
  return std::bit_cast<double>(bits);
}

}  // namespace locator
