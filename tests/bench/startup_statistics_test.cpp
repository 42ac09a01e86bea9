#include "bench/startup/startup_statistics.h"

#include <gtest/gtest.h>

#include <vector>

namespace startup {
namespace {

struct SummaryCase {
  std::vector<double> samples;
  Summary expected;
};

TEST(StartupStatistics, SummariseSortsAndInterpolates) {
  const SummaryCase cases[] = {
      {{}, {0, 0, 0, 0, 0}},
      {{7}, {7, 7, 7, 7, 7}},
      // Odd count: the middle one; unsorted input.
      {{30, 10, 20}, {20, 10, 30, 12, 28}},
      // Even count: the mean of the middle pair.
      {{40, 10, 30, 20}, {25, 10, 40, 13, 37}},
  };
  for (const SummaryCase& c : cases) {
    const Summary s = summarise(c.samples);
    SCOPED_TRACE(testing::PrintToString(c.samples));
    EXPECT_DOUBLE_EQ(s.median, c.expected.median);
    EXPECT_DOUBLE_EQ(s.min, c.expected.min);
    EXPECT_DOUBLE_EQ(s.max, c.expected.max);
    EXPECT_DOUBLE_EQ(s.p10, c.expected.p10);
    EXPECT_DOUBLE_EQ(s.p90, c.expected.p90);
  }
}

// The medians of one round, not the means: one slow start of either program
// leaves the ratio where the others put it.
TEST(StartupStatistics, RoundRatioIsTheRatioOfTheMedians) {
  EXPECT_DOUBLE_EQ(round_ratio({120, 500, 121}, {100, 101, 99}), 121.0 / 100.0);
  EXPECT_DOUBLE_EQ(round_ratio({130, 110}, {90, 110, 100, 900}), 120.0 / 105.0);
}

// Each program goes first in turn, and with two they simply alternate, as
// the rounds always did.
TEST(StartupStatistics, EachProgramStartsARoundInTurn) {
  using Order = std::vector<std::size_t>;
  EXPECT_EQ(round_order(0, 2), (Order{0, 1}));
  EXPECT_EQ(round_order(1, 2), (Order{1, 0}));
  EXPECT_EQ(round_order(2, 2), (Order{0, 1}));
  EXPECT_EQ(round_order(0, 3), (Order{0, 1, 2}));
  EXPECT_EQ(round_order(1, 3), (Order{1, 2, 0}));
  EXPECT_EQ(round_order(2, 3), (Order{2, 0, 1}));
  EXPECT_EQ(round_order(3, 3), (Order{0, 1, 2}));
}

}  // namespace
}  // namespace startup
