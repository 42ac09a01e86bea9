/*
 * Places spans along one axis in 64-bit arithmetic, clamping to int only on return, so extreme
 * coordinates cannot overflow.
 */
#include "platform/text/span_fit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform {

namespace {

int HeldWithinInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

int SpanEnd(int start, int length) {
  return HeldWithinInt(static_cast<std::int64_t>(start) + length);
}

int FitSpan(int start, int length, int areaStart, int areaEnd) {
  const std::int64_t lastStart = static_cast<std::int64_t>(areaEnd) - length;
  // The outer max lets areaStart win for an overlong span: length 150 in 0..100 gives lastStart
  // -50, yet the result is 0.
  return HeldWithinInt(std::max<std::int64_t>(areaStart, std::min<std::int64_t>(start, lastStart)));
}

}  // namespace platform
