/*
 * Checks what LocatorToLatLong writes, partly as printed text and partly as raw doubles. LineFor
 * passes both outputs straight on to CoordinateLine, so a wrong line can come from either step,
 * while the tests that call LocatorToLatLong alone look at values and bit patterns that fifteen
 * printed digits may hide.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "locator/coordinate_line.h"
#include "locator/locator.h"

namespace {

using namespace std::string_literals;

std::string LineFor(const std::string& locatorText) {
  // Starting at 1.0 means an output left unwritten would show up as 1 and could not pass for the
  // zero of a missing centre.
  double latitude = 1.0;
  double longitude = 1.0;
  locator::LocatorToLatLong(locatorText, latitude, longitude);
  return locator::CoordinateLine(latitude, longitude);
}

TEST(CoordinateLine, GivesTheClipboardLineForEachLevel) {
  // JO65FR24 by hand, latitude: O is 14, so 14 * 10 - 90 = 50, then 5, 17/24 for R, and 4/240 +
  // 1/480 for the last digit, giving 55.72708...
  const struct {
    const char* locator;
    const char* line;
  } cases[] = {
      {"JO65FR24", "55.7270833333333, 12.4375"},
      {"JO", "55, 10"},
      {"JO65", "55.5, 13"},
      {"JO65FR", "55.7291666666667, 12.4583333333333"},
      {"AA", "-85, -170"},
      {"RR", "85, 170"},
      {"KF", "-35, 30"},
      {"AA00", "-89.5, -179"},
      {"AA00AA", "-89.9791666666667, -179.958333333333"},
      {"AA00AA00", "-89.9979166666667, -179.995833333333"},
      {"RR99XX99", "89.9979166666667, 179.995833333333"},
      {"JJ00AA00", "0.00208333333333333, 0.00416666666666667"},
      // Plain binary64 would print -0.0020833333333333, -0.0041666666666666.
      {"II99XX99", "-0.00208333333333334, -0.00416666666666667"},
      {"II99XX", "-0.0208333333333333, -0.0416666666666667"},
      {"IO91WM", "51.5208333333333, -0.125"},
      {"FN31PR", "41.7291666666667, -72.7083333333333"},
      {"IA90XA20", "-89.9979166666667, -0.0625"},
      {"AI09AX08", "-0.00625, -179.995833333333"},
  };
  for (const auto& c : cases) EXPECT_EQ(LineFor(c.locator), c.line) << c.locator;
}

TEST(LocatorToLatLong, ExactValuesWhereTheRecipeLandsOnThem) {
  double latitude = 0;
  double longitude = 0;
  locator::LocatorToLatLong("IA90XA20", latitude, longitude);
  // This is -2^-4, which binary64 holds exactly, so plain equality is enough.
  EXPECT_EQ(longitude, -0.0625);
  // Prints as -0.00625, but the extended steps land one ulp beyond the
  // double nearest to it (0xBF7999999999999A).
  locator::LocatorToLatLong("AI09AX08", latitude, longitude);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(latitude), 0xBF7999999999999Bu);
}

TEST(LocatorToLatLong, ZeroForLengthsWithoutACentre) {
  for (const std::string& text : {""s, "J"s, "JO6"s, "JO65F"s, "JO65FR2"s, "\0"s, "   "s}) {
    double latitude = 7.0;
    double longitude = -7.0;
    locator::LocatorToLatLong(text, latitude, longitude);
    // Comparing bits also rejects -0.0, which would equal 0.0 as a double.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(latitude), 0u) << text.size();
    EXPECT_EQ(std::bit_cast<std::uint64_t>(longitude), 0u) << text.size();
  }
}

TEST(LocatorToLatLong, LooksOnlyAtTheFirstEightCharacters) {
  EXPECT_EQ(LineFor("JO65FR24X"), LineFor("JO65FR24"));
  EXPECT_EQ(LineFor("JO65FR24\0\xFF"s), LineFor("JO65FR24"));
  // Nine characters are eight after the cut, not "no centre".
  EXPECT_NE(LineFor("AA00AA00A"), "0, 0");
}

}  // namespace
