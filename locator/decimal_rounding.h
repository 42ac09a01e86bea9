#pragma once

#include <cstdint>

namespace locator {

// A positive number rounded to 18 significant decimal digits:
// value = 0.d1d2...d18 x 10^exponent, with digits = d1d2...d18 as an integer,
// 10^17 <= digits < 10^18.
struct Decimal18 {
  std::uint64_t digits = 0;
  int exponent = 0;
};

// significand * 2^binaryExponent (significand > 0, which covers every finite
// nonzero double) correctly rounded to 18 digits, to nearest, ties to even.
Decimal18 RoundTo18Digits(std::uint64_t significand, int binaryExponent);

// Where the dropped fraction of a scaled value lies, as a part of one unit.
enum class Tail { kZero, kBelowHalf, kHalf, kAboveHalf };

// floor(value * 10^scale) and the class of what the floor dropped.
struct ScaledValue {
  std::uint64_t integer = 0;
  Tail tail = Tail::kZero;
};

// The exact but slow way to scale significand * 2^binaryExponent by
// 10^scale, for any double and any scale that leaves the integer part below
// 2^64. The fast path covers the usual range and falls back to this.
ScaledValue ScaleExactly(std::uint64_t significand, int binaryExponent, int scale);

}  // namespace locator
