// The model of the window test (tests/e2e) takes the line for each locator
// from its own table; here each line is checked once against the referee.
#include "tests/support/known_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/locator/mpfr_referee.h"

namespace {

using locator_test::AxisDigits;

// The digits of one axis: in each pair the first character is longitude,
// the second latitude.
AxisDigits Axis(const std::string& locator, bool isLatitude) {
  const std::size_t first = isLatitude ? 1 : 0;
  const auto at = [&](std::size_t pair, char zero) {
    const std::size_t index = first + 2 * pair;
    return index < locator.size() ? locator[index] - zero : 0;
  };
  return {static_cast<int>(locator.size()), at(0, 'A'), at(1, '0'), at(2, 'A'), at(3, '0')};
}

std::string RefereeLine(const std::string& locator) {
  const auto text = [&](bool isLatitude) {
    const double value = locator_test::RefereeCoordinate(Axis(locator, isLatitude), isLatitude,
                                                         locator_test::Arithmetic::kRecipe);
    return locator_test::RefereeText(value, 15, '.', locator_test::DigitRounding::kDirect);
  };
  return text(true) + ", " + text(false);
}

TEST(Referee, EveryLineThatTheWindowModelKnows) {
  for (const auto& known : e2e::kKnownLines) {
    EXPECT_EQ(RefereeLine(known.locator), known.line) << known.locator;
  }
}

}  // namespace
