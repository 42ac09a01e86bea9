// Summary of a set of start-up times: median and spread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace startup {

struct Summary {
  double median_ms = 0;
  double min_ms = 0;
  double max_ms = 0;
  double p10_ms = 0;  // 10th and 90th percentile: the spread without the outliers
  double p90_ms = 0;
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
  summary.median_ms = percentile(samples, 50);
  summary.min_ms = samples.front();
  summary.max_ms = samples.back();
  summary.p10_ms = percentile(samples, 10);
  summary.p90_ms = percentile(samples, 90);
  return summary;
}

}  // namespace startup
