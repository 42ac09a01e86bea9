#include <gtest/gtest.h>

#include "locator/locator.h"
#include "locator/number_text.h"
#include "tests/locator/whole_range.h"

namespace {

// Every coordinate value the program can produce, bit pattern and text,
// against the digest the MPFR referee gives. This runs in the Windows build
// too, where the x87 FPU would show any dependence on excess precision.
TEST(WholeRange, LibraryMatchesTheRefereeDigest) {
  const auto cases = locator_test::WholeRange();
  ASSERT_EQ(cases.size(), locator_test::kWholeRangeSize);
  locator_test::Digest digest;
  for (const auto& c : cases) {
    double latitude = 0;
    double longitude = 0;
    locator::LocatorToLatLong(c.locator, latitude, longitude);
    const double value = c.isLatitude ? latitude : longitude;
    digest.Add(value, locator::FormatGeneral(value, 15, '.'));
  }
  EXPECT_EQ(digest.Value(), locator_test::kWholeRangeDigest);
}

}  // namespace
