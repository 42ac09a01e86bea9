// Where the controls are, as the user sees them, at 96 dpi and at 144 dpi:
// the places and sizes are those of the tests' Wine prefixes, with Wine's
// own fonts. The two labels size themselves to their captions, and a
// caption wider than designed widens the form, keeping the label's designed
// margin to the right edge. The Dpi144 tests run in the prefix that reports
// 144 dpi; each suite skips itself in the other.
#include <gtest/gtest.h>

#include "tests/e2e/wexmor_test.h"
#include "tests/support/window_query.h"

namespace e2e {
namespace {

struct ControlPlace {
  int id;
  int left, top, width, height;
};

struct Layout {
  int dpi;
  int clientWidth, clientHeight;
  ControlPlace controls[4];
};

// At 96 dpi, where "MS Sans Serif" is 13 pixels high, every control is where
// it was designed and "&Locator:" fits its 39 pixels, but "Tolvane" is 39
// pixels wide, not the 30 designed: the window is 225 pixels wide instead of
// 216, keeping the link's margin of 2. At 144 dpi the font is 20 pixels
// high, and places and sizes are 20/13 of the design, the two captions as
// wide as they are in that font, the margin 3.
constexpr Layout kDpi96 = {96,
                           225,
                           23,
                           {{kLocatorLabelId, 5, 4, 39, 13},
                            {kLocatorEditId, 48, 1, 65, 21},
                            {kClipboardButtonId, 120, 1, 57, 21},
                            {kLinkLabelId, 184, 0, 39, 13}}};
constexpr Layout kDpi144 = {144,
                            341,
                            35,
                            {{kLocatorLabelId, 8, 6, 58, 20},
                             {kLocatorEditId, 74, 2, 100, 32},
                             {kClipboardButtonId, 185, 2, 88, 32},
                             {kLinkLabelId, 283, 0, 55, 20}}};

int system_dpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

class LayoutTest : public WexmorTest {
 protected:
  void expect_layout(const Layout& layout) {
    if (system_dpi() != layout.dpi) {
      GTEST_SKIP() << "this prefix reports " << system_dpi() << " dpi";
    }
    for (const ControlPlace& expected : layout.controls) {
      SCOPED_TRACE(expected.id);
      const RECT rect = rect_in_parent(app().control(expected.id));
      EXPECT_EQ(rect.left, expected.left);
      EXPECT_EQ(rect.top, expected.top);
      EXPECT_EQ(width(rect), expected.width) << "Wine's fonts missing from the prefix?";
      EXPECT_EQ(height(rect), expected.height);
    }
    const RECT client = client_rect(app().form());
    EXPECT_EQ(width(client), layout.clientWidth);
    EXPECT_EQ(height(client), layout.clientHeight);
  }
};

using Dpi96LayoutTest = LayoutTest;
using Dpi144LayoutTest = LayoutTest;

TEST_F(Dpi96LayoutTest, ClientAreaAndControlsAreAsDesigned) { expect_layout(kDpi96); }

TEST_F(Dpi144LayoutTest, ClientAreaAndControlsScaleWithTheFont) { expect_layout(kDpi144); }

}  // namespace
}  // namespace e2e
