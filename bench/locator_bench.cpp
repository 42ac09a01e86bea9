// Time per locator of what the copy action does (level check, centre, the
// clipboard line) against two baselines on the same locators: Hamlib's
// locator2longlat with snprintf("%.15g, %.15g"), and the same formulas in
// plain double with std::to_chars at precision 15. Every variant ends with
// the line in a std::string, as the copy action needs it.
#include <benchmark/benchmark.h>
#include <hamlib/rig.h>
#include <hamlib/rotator.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "locator/coordinate_line.h"
#include "locator/locator.h"

namespace {

// 100,000 locators of 8 characters and 10,000 each of 6, 4 and 2, all valid,
// in a shuffled order fixed by the seed.
std::vector<std::string> MakeLocators() {
  std::mt19937 random(20261218);
  const auto pick = [&random](char first, int count) {
    return static_cast<char>(first + static_cast<int>(random() % static_cast<unsigned>(count)));
  };
  std::vector<std::string> locators;
  const struct {
    int length;
    int count;
  } groups[] = {{8, 100000}, {6, 10000}, {4, 10000}, {2, 10000}};
  for (const auto& group : groups) {
    for (int i = 0; i < group.count; ++i) {
      std::string text{pick('A', 18), pick('A', 18)};
      if (group.length >= 4) text += {pick('0', 10), pick('0', 10)};
      if (group.length >= 6) text += {pick('A', 24), pick('A', 24)};
      if (group.length >= 8) text += {pick('0', 10), pick('0', 10)};
      locators.push_back(text);
    }
  }
  std::shuffle(locators.begin(), locators.end(), random);
  return locators;
}

const std::vector<std::string>& Locators() {
  static const std::vector<std::string> locators = MakeLocators();
  return locators;
}

void Run(benchmark::State& state, std::string (*line)(const std::string&)) {
  const auto& locators = Locators();
  for (auto _ : state) {
    for (const std::string& text : locators) {
      std::string result = line(text);
      benchmark::DoNotOptimize(result);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(locators.size()));
}

std::string WexmorLine(const std::string& text) {
  if (locator::LocatorLevel(text) == 0) return {};
  double latitude = 0;
  double longitude = 0;
  locator::LocatorToLatLong(text, latitude, longitude);
  return locator::CoordinateLine(latitude, longitude);
}

std::string HamlibLine(const std::string& text) {
  double latitude = 0;
  double longitude = 0;
  if (locator2longlat(&longitude, &latitude, text.c_str()) != RIG_OK) return {};
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.15g, %.15g", latitude, longitude);
  return std::string(buffer, static_cast<std::size_t>(length));
}

// The centre formulas as a straightforward program would write them.
void PlainCentre(std::string_view text, double& latitude, double& longitude) {
  const auto value = [&text](std::size_t i, char base) { return double(text[i] - base); };
  latitude = value(1, 'A') * 10 - 90;
  longitude = value(0, 'A') * 20 - 180;
  if (text.size() == 2) {
    latitude += 5;
    longitude += 10;
    return;
  }
  latitude += value(3, '0');
  longitude += value(2, '0') * 2;
  if (text.size() == 4) {
    latitude += 0.5;
    longitude += 1;
    return;
  }
  latitude += value(5, 'A') / 24;
  longitude += value(4, 'A') / 12;
  if (text.size() == 6) {
    latitude += 1.0 / 48;
    longitude += 1.0 / 24;
    return;
  }
  latitude += value(7, '0') / 240 + 1.0 / 480;
  longitude += value(6, '0') / 120 + 1.0 / 240;
}

std::string PlainToCharsLine(const std::string& text) {
  if (locator::LocatorLevel(text) == 0) return {};
  double latitude = 0;
  double longitude = 0;
  PlainCentre(text, latitude, longitude);
  char buffer[64];
  char* end = std::to_chars(buffer, buffer + 30, latitude, std::chars_format::general, 15).ptr;
  *end++ = ',';
  *end++ = ' ';
  end = std::to_chars(end, buffer + sizeof buffer, longitude, std::chars_format::general, 15).ptr;
  return std::string(buffer, end);
}

void BM_Wexmor(benchmark::State& state) { Run(state, WexmorLine); }
void BM_HamlibSnprintf(benchmark::State& state) {
  // Hamlib traces every call to stderr unless told not to.
  rig_set_debug(RIG_DEBUG_NONE);
  Run(state, HamlibLine);
}
void BM_PlainDoubleToChars(benchmark::State& state) { Run(state, PlainToCharsLine); }

BENCHMARK(BM_Wexmor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HamlibSnprintf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainDoubleToChars)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
