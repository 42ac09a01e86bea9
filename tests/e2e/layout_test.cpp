// Where the controls are: at 96 dpi as designed, and at 120, 144 and 192 dpi
// scaled with the font. The two labels size themselves to their captions, and a caption
// wider than designed widens the form, keeping the label's designed margin to
// the right edge. (The font itself can't be read from here, its handle belongs
// to the program; the self-sizing labels show its size.) The DpiN tests run
// in the prefix that reports N dpi; each suite skips itself in the others.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/wexmor_test.h"
#include "tests/support/window_query.h"

namespace e2e {
namespace {

struct DesignedRect {
  int id;
  int left, top, width, height;
  const wchar_t* caption;  // for the labels, which size themselves to it
};

// Client coordinates at 96 dpi, where "MS Sans Serif" is 13 pixels high.
constexpr int kDesignedTextHeight = 13;
constexpr int kDesignedClientWidth = 216;
constexpr int kDesignedClientHeight = 23;
constexpr DesignedRect kDesigned[] = {
    {kLocatorLabelId, 5, 4, 39, 13, L"&Locator:"},
    {kLocatorEditId, 48, 1, 65, 21, nullptr},
    {kClipboardButtonId, 120, 1, 57, 21, nullptr},
    {kLinkLabelId, 184, 0, 30, 13, L"Tolvane"},
};

int system_dpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

HFONT form_font_at(int dpi) {
  return CreateFontW(MulDiv(-11, dpi, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                     L"MS Sans Serif");
}

// The height of the form's font at this dpi, measured here in the same Wine.
int text_height_at(int dpi) {
  HDC screen = GetDC(nullptr);
  HFONT font = form_font_at(dpi);
  HGDIOBJ old = SelectObject(screen, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  SelectObject(screen, old);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  return metrics.tmHeight;
}

// The size a label takes for its caption in the form's font at this dpi.
SIZE caption_size_at(int dpi, const wchar_t* caption) {
  HDC screen = GetDC(nullptr);
  HFONT font = form_font_at(dpi);
  HGDIOBJ old = SelectObject(screen, font);
  RECT rect{};
  DrawTextW(screen, caption, -1, &rect, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
  SelectObject(screen, old);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

class LayoutTest : public WexmorTest {
 protected:
  // Every designed place and size scaled by (text height at this dpi) / 13;
  // the labels' sizes are those of their captions.
  void expect_layout_scaled_to(int dpi, int text_height) {
    const auto scaled = [&](int designed) {
      return MulDiv(designed, text_height, kDesignedTextHeight);
    };
    int client_width = scaled(kDesignedClientWidth);
    for (const DesignedRect& designed : kDesigned) {
      SCOPED_TRACE(designed.id);
      const RECT rect = rect_in_parent(app().control(designed.id));
      EXPECT_EQ(rect.left, scaled(designed.left));
      EXPECT_EQ(rect.top, scaled(designed.top));
      if (designed.caption) {
        const SIZE caption = caption_size_at(dpi, designed.caption);
        EXPECT_EQ(width(rect), caption.cx);
        EXPECT_EQ(height(rect), caption.cy);
        const int margin = kDesignedClientWidth - designed.left - designed.width;
        client_width =
            std::max(client_width, static_cast<int>(rect.left + caption.cx) + scaled(margin));
      } else {
        EXPECT_EQ(width(rect), scaled(designed.width));
        EXPECT_EQ(height(rect), scaled(designed.height));
      }
    }
    const RECT client = client_rect(app().form());
    EXPECT_EQ(width(client), client_width);
    EXPECT_EQ(height(client), scaled(kDesignedClientHeight));
  }
};

using Dpi96LayoutTest = LayoutTest;
using Dpi120LayoutTest = LayoutTest;
using Dpi144LayoutTest = LayoutTest;
using Dpi192LayoutTest = LayoutTest;

TEST_F(Dpi96LayoutTest, ClientAreaAndControlsAreAsDesigned) {
  if (system_dpi() != 96) GTEST_SKIP() << "this prefix reports " << system_dpi() << " dpi";
  ASSERT_EQ(text_height_at(96), kDesignedTextHeight) << "MS Sans Serif is missing";
  // The design captions fit their labels; "Tolvane" is wider than designed.
  ASSERT_EQ(caption_size_at(96, L"&Locator:").cx, 39);
  expect_layout_scaled_to(96, kDesignedTextHeight);
}

TEST_F(Dpi120LayoutTest, ClientAreaAndControlsScaleWithTheFont) {
  if (system_dpi() != 120) GTEST_SKIP() << "this prefix reports " << system_dpi() << " dpi";
  expect_layout_scaled_to(120, text_height_at(120));
}

TEST_F(Dpi144LayoutTest, ClientAreaAndControlsScaleWithTheFont) {
  if (system_dpi() != 144) GTEST_SKIP() << "this prefix reports " << system_dpi() << " dpi";
  expect_layout_scaled_to(144, text_height_at(144));
}

TEST_F(Dpi192LayoutTest, ClientAreaAndControlsScaleWithTheFont) {
  if (system_dpi() != 192) GTEST_SKIP() << "this prefix reports " << system_dpi() << " dpi";
  expect_layout_scaled_to(192, text_height_at(192));
}

}  // namespace
}  // namespace e2e
