// Where the controls are, as the user sees them, at 96, 120, 144 and 192
// dpi: the places and sizes are those of the tests' Wine prefixes, with
// Wine's own fonts (tests/e2e/layouts.h). The two labels size themselves to
// their captions, and a caption wider than designed widens the form, keeping
// the label's designed margin to the right edge. The DpiN tests run in the
// prefix that reports N dpi; each suite skips itself in the others.
#include <gtest/gtest.h>

#include "tests/e2e/layouts.h"
#include "tests/e2e/wexmor_test.h"

namespace e2e {
namespace {

int system_dpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

class LayoutTest : public WexmorTest {
 protected:
  void expect_layout(int dpi, const Layout& layout) {
    if (system_dpi() != dpi) GTEST_SKIP() << "this prefix reports " << system_dpi() << " dpi";
    EXPECT_EQ(layout_of(app()), layout) << "Wine's fonts missing from the prefix?";
  }
};

using Dpi96LayoutTest = LayoutTest;
using Dpi120LayoutTest = LayoutTest;
using Dpi144LayoutTest = LayoutTest;
using Dpi192LayoutTest = LayoutTest;

TEST_F(Dpi96LayoutTest, ClientAreaAndControlsAreAsDesigned) { expect_layout(96, kLayoutAt96); }

TEST_F(Dpi120LayoutTest, ClientAreaAndControlsScaleWithTheFont) {
  expect_layout(120, kLayoutAt120);
}

TEST_F(Dpi144LayoutTest, ClientAreaAndControlsScaleWithTheFont) {
  expect_layout(144, kLayoutAt144);
}

TEST_F(Dpi192LayoutTest, ClientAreaAndControlsScaleWithTheFont) {
  expect_layout(192, kLayoutAt192);
}

}  // namespace
}  // namespace e2e
