/*
 * Checks the arithmetic that places a span inside an area and finds a span's far edge, using plain
 * ints and no window. One parameterized test runs a table of placements, and a separate test
 * covers the far edge at the limits of int.
 */
#include "platform/text/span_fit.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using platform::FitSpan;
using platform::SpanEnd;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// A span 231 pixels long (the window's outer width) in the area 0..1280, and
// in one that lies left of the main monitor.
struct Fit {
  // Becomes the suffix of the generated test's name, so it must be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  int start;
  int length;
  int areaStart;
  int areaEnd;
  int fitted;
};

class FitSpanTest : public ::testing::TestWithParam<Fit> {};

TEST_P(FitSpanTest, MovesTheLeastDistanceThatPutsAllOfItInside) {
  const Fit& fit = GetParam();
  EXPECT_EQ(FitSpan(fit.start, fit.length, fit.areaStart, fit.areaEnd), fit.fitted);
}

// The furthest start that fits is areaEnd - length, here 1280 - 231 = 1049. A span longer than its
// area keeps its near edge visible: 300 in 0..200 goes to 0, not -100. With kMax, start + length
// would overflow int.
INSTANTIATE_TEST_SUITE_P(Spans, FitSpanTest,
                         ::testing::Values(Fit{"Inside", 100, 231, 0, 1280, 100},
                                           Fit{"AtTheFarEdge", 1049, 231, 0, 1280, 1049},
                                           Fit{"OnePixelOver", 1050, 231, 0, 1280, 1049},
                                           Fit{"FarBeyond", 5000, 231, 0, 1280, 1049},
                                           Fit{"BeforeTheStart", -5000, 231, 0, 1280, 0},
                                           Fit{"NegativeArea", -5000, 231, -1920, 0, -1920},
                                           Fit{"InsideANegativeArea", -1000, 231, -1920, 0, -1000},
                                           Fit{"LongerThanTheArea", 50, 300, 0, 200, 0},
                                           Fit{"AsLongAsTheArea", 50, 200, 0, 200, 0},
                                           Fit{"LargestStart", kMax, 231, 0, 1280, 1049},
                                           Fit{"SmallestStart", kMin, 231, 0, 1280, 0}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A stored place may be any int: the far edge never wraps round.
TEST(SpanEndTest, IsHeldWithinInt) {
  EXPECT_EQ(SpanEnd(100, 231), 331);
  EXPECT_EQ(SpanEnd(-20, 231), 211);
  EXPECT_EQ(SpanEnd(kMax, 231), kMax);
  // The largest start whose true end still fits, so the sum is exact here and not yet held back.
  EXPECT_EQ(SpanEnd(kMax - 231, 231), kMax);
  EXPECT_EQ(SpanEnd(kMin, 231), kMin + 231);
}

}  // namespace
