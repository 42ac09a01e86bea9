// Summaries of start-up times: median and spread of a set of samples, the
// ratio of two programs' starts within one round, and the order of the
// programs' starts in a round.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace startup {

// In the samples' own unit (milliseconds for times, none for ratios).
struct Summary {
  double median = 0;
  double min = 0;
  double max = 0;
  double p10 = 0;  // 10th and 90th percentile: the spread without the outliers
  double p90 = 0;
};

// Percentile of sorted samples (0 <= percent <= 100), interpolated linearly
// between the two nearest ranks, so the median of an even count is the mean
// of the middle pair.
inline double percentile(const std::vector<double>& sorted, double percent) {
  if (sorted.empty()) return 0;
  const double rank = percent / 100.0 * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<std::size_t>(rank);
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  const double fraction = rank - static_cast<double>(below);
  return sorted[below] + (sorted[above] - sorted[below]) * fraction;
}

inline Summary summarise(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  Summary summary;
  if (samples.empty()) return summary;
  summary.median = percentile(samples, 50);
  summary.min = samples.front();
  summary.max = samples.back();
  summary.p10 = percentile(samples, 10);
  summary.p90 = percentile(samples, 90);
  return summary;
}

// One round's ratio: the program's median start over the baseline's, both
// taken in the same round, so that the load of the machine at the time
// weighs on both alike. The medians keep one slow start from moving it.
// Both sets must hold at least one time.
inline double round_ratio(const std::vector<double>& program_ms,
                          const std::vector<double>& baseline_ms) {
  return summarise(program_ms).median / summarise(baseline_ms).median;
}

// The order in which `count` programs start in round `round` (from 0): each
// in turn goes first, the others following in their order, so that over the
// rounds none is always started right after another.
inline std::vector<std::size_t> round_order(int round, std::size_t count) {
  std::vector<std::size_t> order;
  order.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    order.push_back((static_cast<std::size_t>(round) + i) % count);
  }
  return order;
}

}  // namespace startup
