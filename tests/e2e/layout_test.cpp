// Where the controls are: at 96 dpi as designed, and at 144 dpi scaled with
// the font. (The font itself can't be read from here, its handle belongs to
// the program; the self-sizing label's height shows its size.) The Dpi144 tests run in the prefix
// that reports 144 dpi; each suite skips itself in the other prefix.
#include <gtest/gtest.h>

#include "tests/e2e/wexmor_test.h"
#include "tests/e2e/window_query.h"

namespace e2e {
namespace {

struct DesignedRect {
  int id;
  int left, top, width, height;
};

// Client coordinates at 96 dpi, where "MS Sans Serif" is 13 pixels high.
constexpr int kDesignedTextHeight = 13;
constexpr int kDesignedClientWidth = 216;
constexpr int kDesignedClientHeight = 23;
constexpr DesignedRect kDesigned[] = {
    {kLocatorLabelId, 5, 4, 39, 13},
    {kLocatorEditId, 48, 1, 65, 21},
    {kClipboardButtonId, 120, 1, 57, 21},
    {kLinkLabelId, 184, 0, 30, 13},
};

int system_dpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// The height of the form's font at this dpi, measured here in the same Wine.
int text_height_at(int dpi) {
  HDC screen = GetDC(nullptr);
  HFONT font = CreateFontW(MulDiv(-11, dpi, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH, L"MS Sans Serif");
  HGDIOBJ old = SelectObject(screen, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  SelectObject(screen, old);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  return metrics.tmHeight;
}

class LayoutTest : public WexmorTest {
 protected:
  // Every designed length scaled by (text height at this dpi) / 13.
  void expect_layout_scaled_to(int text_height) {
    const auto scaled = [&](int designed) {
      return MulDiv(designed, text_height, kDesignedTextHeight);
    };
    const RECT client = client_rect(app().form());
    EXPECT_EQ(width(client), scaled(kDesignedClientWidth));
    EXPECT_EQ(height(client), scaled(kDesignedClientHeight));
    for (const DesignedRect& designed : kDesigned) {
      SCOPED_TRACE(designed.id);
      const RECT rect = rect_in_parent(app().control(designed.id));
      EXPECT_EQ(rect.left, scaled(designed.left));
      EXPECT_EQ(rect.top, scaled(designed.top));
      EXPECT_EQ(width(rect), scaled(designed.width));
      EXPECT_EQ(height(rect), scaled(designed.height));
    }
  }
};

using Dpi96LayoutTest = LayoutTest;
using Dpi144LayoutTest = LayoutTest;

TEST_F(Dpi96LayoutTest, ClientAreaAndControlsAreAsDesigned) {
  if (system_dpi() != 96) GTEST_SKIP() << "this prefix reports " << system_dpi() << " dpi";
  ASSERT_EQ(text_height_at(96), kDesignedTextHeight) << "MS Sans Serif is missing";
  expect_layout_scaled_to(kDesignedTextHeight);
}

TEST_F(Dpi144LayoutTest, ClientAreaAndControlsScaleWithTheFont) {
  if (system_dpi() != 144) GTEST_SKIP() << "this prefix reports " << system_dpi() << " dpi";
  expect_layout_scaled_to(text_height_at(144));
}

}  // namespace
}  // namespace e2e
