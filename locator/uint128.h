#pragma once

#include <cstdint>

namespace locator {

// An unsigned 128-bit integer as two 64-bit halves. The 32-bit Windows
// compiler has no native 128-bit type, so the few operations the exact
// arithmetic needs are spelled out here, the same on every target.
struct Uint128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  friend constexpr bool operator==(const Uint128&, const Uint128&) = default;
};

// Full product of two 64-bit numbers, from four 32x32->64 partial products.
constexpr Uint128 MultiplyFull(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t aLow = a & 0xFFFFFFFFu;
  const std::uint64_t aHigh = a >> 32;
  const std::uint64_t bLow = b & 0xFFFFFFFFu;
  const std::uint64_t bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow;
  const std::uint64_t lowHigh = aLow * bHigh;
  const std::uint64_t highLow = aHigh * bLow;
  const std::uint64_t highHigh = aHigh * bHigh;
  // The middle column is three numbers below 2^32, so it cannot overflow.
  const std::uint64_t middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFFu) + (highLow & 0xFFFFFFFFu);
  return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
          (middle << 32) | (lowLow & 0xFFFFFFFFu)};
}

constexpr Uint128 Add(Uint128 a, Uint128 b) {
  const std::uint64_t low = a.low + b.low;
  return {a.high + b.high + (low < a.low ? 1u : 0u), low};
}

// Shifts by any count: 64 or more move whole halves, 128 or more leave
// zero, and a count of zero or less leaves the value as it is.
constexpr Uint128 ShiftLeft(Uint128 a, int count) {
  if (count <= 0) return a;
  if (count >= 128) return {};
  if (count >= 64) return {a.low << (count - 64), 0};
  return {(a.high << count) | (a.low >> (64 - count)), a.low << count};
}

constexpr Uint128 ShiftRight(Uint128 a, int count) {
  if (count <= 0) return a;
  if (count >= 128) return {};
  if (count >= 64) return {0, a.high >> (count - 64)};
  return {a.high >> count, (a.low >> count) | (a.high << (64 - count))};
}

// The low `count` bits of a (none for a count of zero or less).
constexpr Uint128 LowBits(Uint128 a, int count) {
  if (count <= 0) return {};
  if (count >= 128) return a;
  if (count >= 64) {
    const int highCount = count - 64;
    return {highCount == 0 ? 0 : a.high & (~std::uint64_t{0} >> (64 - highCount)), a.low};
  }
  return {0, a.low & (~std::uint64_t{0} >> (64 - count))};
}

constexpr bool IsZero(Uint128 a) { return (a.high | a.low) == 0; }

constexpr bool Less(Uint128 a, Uint128 b) {
  return a.high != b.high ? a.high < b.high : a.low < b.low;
}

}  // namespace locator
