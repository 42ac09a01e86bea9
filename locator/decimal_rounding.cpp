#include "locator/decimal_rounding.h"

#include <array>
#include <bit>

#include "locator/uint128.h"

namespace locator {
namespace {

constexpr std::uint64_t kTenPower17 = 100000000000000000u;
constexpr std::uint64_t kTenPower18 = 1000000000000000000u;

// 5^0 .. 5^27, every power of five that fits in 64 bits.
constexpr int kMaxFastScale = 27;
constexpr std::array<std::uint64_t, kMaxFastScale + 1> kFivePowers = [] {
  std::array<std::uint64_t, kMaxFastScale + 1> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
  return powers;
}();

// value * 10^scale = significand * 5^scale / 2^shift, computed as one full
// 64x64 product and a shift; the shifted-out bits say exactly where the
// fraction lies. Valid for 0 <= scale <= 27 when the result is below 10^19.
ScaledValue ScaleFast(std::uint64_t significand, int binaryExponent, int scale) {
  const Uint128 product = MultiplyFull(significand, kFivePowers[static_cast<std::size_t>(scale)]);
  const int twos = binaryExponent + scale;
  if (twos >= 0) return {product.low << twos, Tail::kZero};
  const int shift = -twos;
  const Uint128 dropped = LowBits(product, shift);
  const Uint128 half = ShiftLeft({0, 1}, shift - 1);
  Tail tail = Tail::kAboveHalf;
  if (IsZero(dropped)) {
    tail = Tail::kZero;
  } else if (Less(dropped, half)) {
    tail = Tail::kBelowHalf;
  } else if (dropped == half) {
    tail = Tail::kHalf;
  }
  return {ShiftRight(product, shift).low, tail};
}

// Drops one more digit into the tail: the new fraction is (digit + old) / 10.
ScaledValue DropDigit(ScaledValue v) {
  const auto digit = static_cast<int>(v.integer % 10);
  Tail tail = Tail::kAboveHalf;
  if (digit < 5) {
    tail = digit == 0 && v.tail == Tail::kZero ? Tail::kZero : Tail::kBelowHalf;
  } else if (digit == 5 && v.tail == Tail::kZero) {
    tail = Tail::kHalf;
  }
  return {v.integer / 10, tail};
}

}  // namespace

Decimal18 RoundTo18Digits(std::uint64_t significand, int binaryExponent) {
  // floor(log10(value)) is floor(log10(2) * topBit) or one more, so this
  // decimal exponent is right or one too small (78913 / 2^18 ~ log10(2) is
  // close enough for every double's exponent).
  const int topBit = 63 - std::countl_zero(significand) + binaryExponent;
  int exponent = ((topBit * 78913) >> 18) + 1;
  const int scale = 18 - exponent;
  ScaledValue scaled = scale >= 0 && scale <= kMaxFastScale
                           ? ScaleFast(significand, binaryExponent, scale)
                           : ScaleExactly(significand, binaryExponent, scale);
  if (scaled.integer >= kTenPower18) {
    scaled = DropDigit(scaled);
    ++exponent;
  }
  std::uint64_t digits = scaled.integer;
  if (scaled.tail == Tail::kAboveHalf || (scaled.tail == Tail::kHalf && (digits & 1) != 0)) {
    ++digits;
  }
  if (digits == kTenPower18) {
    digits = kTenPower17;
    ++exponent;
  }
  return {digits, exponent};
}

}  // namespace locator
