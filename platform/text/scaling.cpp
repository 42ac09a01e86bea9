/*
 * Multiplies in 64 bits, divides magnitudes and restores the sign last, so halves round alike on
 * both sides of zero.
 */
#include "platform/text/scaling.h"

#include <cstdint>

namespace platform {

int MulDivRound(int value, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
  const std::int64_t magnitude = product < 0 ? -product : product;
  const std::int64_t divisor =
      denominator < 0 ? -static_cast<std::int64_t>(denominator) : denominator;
  // Adding half the divisor turns truncation into rounding: -5 * 1 / 2 gives (5 + 1) / 2 = 3, then
  // -3.
  std::int64_t rounded = (magnitude + divisor / 2) / divisor;
  if ((product < 0) != (denominator < 0)) rounded = -rounded;
  if (rounded < INT32_MIN || rounded > INT32_MAX) return -1;  // MulDiv's overflow answer
  return static_cast<int>(rounded);
}

}  // namespace platform
