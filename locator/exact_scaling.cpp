#include "locator/big_natural.h"
#include "locator/decimal_rounding.h"

namespace locator {

namespace {

// The largest power of five below 2^32, so one small division does 13 steps.
constexpr std::uint32_t kFivePower13 = 1220703125u;

void MultiplyByFivePower(BigNatural& n, int power) {
  for (; power >= 13; power -= 13) n.MultiplySmall(kFivePower13);
  for (; power > 0; --power) n.MultiplySmall(5);
}

// Floor division by 5^power; says whether anything was left over. Floors
// compose (floor(floor(a/b)/c) = floor(a/(bc))), and the total is exact only
// if every step was.
bool DivideByFivePower(BigNatural& n, int power) {
  bool inexact = false;
  for (; power >= 13; power -= 13) inexact = (n.DivideSmall(kFivePower13) != 0) || inexact;
  for (; power > 0; --power) inexact = (n.DivideSmall(5) != 0) || inexact;
  return inexact;
}

}  // namespace

// value * 10^scale = significand * 5^scale * 2^(binaryExponent + scale).
// Working out floor(2 * that) exactly, its lowest bit is the half bit of the
// fraction and any inexact step says the fraction goes beyond it.
ScaledValue ScaleExactly(std::uint64_t significand, int binaryExponent, int scale) {
  BigNatural n(significand);
  const int twos = binaryExponent + scale + 1;  // the +1 doubles the value
  bool inexact = false;
  if (scale >= 0) {
    MultiplyByFivePower(n, scale);
  }
  if (twos > 0) n.ShiftLeft(twos);
  if (scale < 0) inexact = DivideByFivePower(n, -scale);
  if (twos < 0) inexact = n.ShiftRight(-twos) || inexact;
  const bool halfBit = n.ShiftRight(1);
  ScaledValue result;
  result.integer = n.FitsIn64Bits() ? n.Low64() : ~std::uint64_t{0};
  if (halfBit) {
    result.tail = inexact ? Tail::kAboveHalf : Tail::kHalf;
  } else {
    result.tail = inexact ? Tail::kBelowHalf : Tail::kZero;
  }
  return result;
}

}  // namespace locator
