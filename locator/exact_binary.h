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

constexpr ExactBinary FromInteger(std::int64_t n) {
  // n * 2^112: the low half is zero and the high half is n * 2^48, whose
  // two's complement bits are those of n shifted (|n| < 2^15).
  return {{static_cast<std::uint64_t>(n) << (ExactBinary::kFractionBits - 64), 0}};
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

// A nonzero magnitude rounded to Bits (<= 64) significant bits: the
// significand left-aligned in 64 bits, whose top bit stands for 2^topBit
// units of 2^-112.
struct RoundedMagnitude {
  std::uint64_t significand;
  int topBit;
};

// Rounds to nearest, ties to even; `sticky` says the true value lies a
// little above `magnitude`. Aligning the top bit first puts the rounding
// point at a fixed place, so there is no shift by a data-dependent amount
// until the result goes back.
template <int Bits>
constexpr RoundedMagnitude RoundAligned(Uint128 magnitude, bool sticky) {
  static_assert(Bits >= 1 && Bits <= 64);
  const int leading =
      magnitude.high != 0 ? std::countl_zero(magnitude.high) : 64 + std::countl_zero(magnitude.low);
  const Uint128 aligned = ShiftLeft(magnitude, leading);
  constexpr std::uint64_t kUnit = std::uint64_t{1} << (64 - Bits);  // last kept bit
  constexpr std::uint64_t kRestMask = kUnit - 1;
  constexpr std::uint64_t kHalf = Bits == 64 ? std::uint64_t{1} << 63 : kUnit >> 1;
  // The dropped part, as a 64-bit fraction of one unit plus what lies below.
  const std::uint64_t rest = Bits == 64 ? aligned.low : aligned.high & kRestMask;
  const bool below = Bits == 64 ? sticky : (aligned.low != 0 || sticky);
  const std::uint64_t kept = aligned.high & ~kRestMask;
  // Bitwise rather than short-circuit logic: on random data a branch here
  // would be mispredicted half the time.
  const bool odd = (kept & kUnit) != 0;
  const bool up = (rest > kHalf) | ((rest == kHalf) & (below | odd));
  const std::uint64_t raised = kept + (static_cast<std::uint64_t>(up) << (64 - Bits));
  // All ones rounded up: the next power of two.
  if (raised == 0) return {std::uint64_t{1} << 63, 128 - leading};
  return {raised, 127 - leading};
}

// Back from a left-aligned significand to units. The model's range keeps
// topBit below 127, so this is a right shift by 1..127.
constexpr Uint128 Place(RoundedMagnitude r) {
  return ShiftRight({r.significand, 0}, 127 - r.topBit);
}

// -x when `negative`, else x, without a branch on the (random) sign.
constexpr Uint128 AbsoluteValue(Uint128 x, bool negative) {
  const std::uint64_t mask = std::uint64_t{0} - static_cast<std::uint64_t>(negative);
  return Add({x.high ^ mask, x.low ^ mask}, {0, mask & 1});
}

// Rounding to nearest-even is symmetric, so a value rounds as its
// magnitude does.
template <int Bits>
constexpr ExactBinary Rounded(ExactBinary x) {
  const bool negative = (x.units.high >> 63) != 0;
  const Uint128 magnitude = AbsoluteValue(x.units, negative);
  if (IsZero(magnitude)) return x;
  return {AbsoluteValue(Place(RoundAligned<Bits>(magnitude, false)), negative)};
}

// numerator / denominator rounded to Bits bits; |numerator| < 2^15 and
// 0 < denominator < 2^32. The long division runs on 32-bit pieces, so every
// step divides a 64-bit number by the denominator.
template <int Bits>
constexpr ExactBinary RoundedQuotient(std::int64_t numerator, std::uint32_t denominator) {
  if (numerator == 0) return {};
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
  const Uint128 magnitude = Place(RoundAligned<Bits>(quotient, remainder != 0));
  return {AbsoluteValue(magnitude, numerator < 0)};
}

// The double with this sign and a 53-bit rounded magnitude, built from its
// bit pattern, so no floating-point operation (and no excess precision) is
// involved. The model's range keeps it a normal number.
constexpr double DoubleFromRounded(RoundedMagnitude r, bool negative) {
  // The top bit is 2^(topBit - 112); the 52 bits below it are the fraction.
  const int biasedExponent = r.topBit - ExactBinary::kFractionBits + 1023;
  const std::uint64_t fraction = (r.significand << 1) >> 12;
  const std::uint64_t bits = (negative ? std::uint64_t{1} << 63 : 0) |
                             (static_cast<std::uint64_t>(biasedExponent) << 52) | fraction;
  return std::bit_cast<double>(bits);
}

// dbl(x).
constexpr double ToDouble(ExactBinary x) {
  const bool negative = (x.units.high >> 63) != 0;
  const Uint128 magnitude = AbsoluteValue(x.units, negative);
  if (IsZero(magnitude)) return 0.0;
  return DoubleFromRounded(RoundAligned<kDoubleBits>(magnitude, false), negative);
}

// dbl(ext(x)): the second rounding starts from the first one's aligned
// significand, which saves going back to units in between.
constexpr double ToDoubleViaExtended(ExactBinary x) {
  const bool negative = (x.units.high >> 63) != 0;
  const Uint128 magnitude = AbsoluteValue(x.units, negative);
  if (IsZero(magnitude)) return 0.0;
  const RoundedMagnitude extended = RoundAligned<kExtendedBits>(magnitude, false);
  RoundedMagnitude result = RoundAligned<kDoubleBits>({extended.significand, 0}, false);
  // That rounding saw the significand as 2^127 units (or 2^128 after a carry).
  result.topBit += extended.topBit - 127;
  return DoubleFromRounded(result, negative);
}

}  // namespace locator
