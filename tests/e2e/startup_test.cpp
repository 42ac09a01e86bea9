// What the program shows at its first start: its two top-level windows, the
// form's styles and place, its controls and where the focus is.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/narrow_text.h"
#include "tests/e2e/wexmor_test.h"
#include "tests/support/bounded_wait.h"
#include "tests/support/window_query.h"

namespace e2e {
namespace {

using StartupTest = WexmorTest;

TEST_F(StartupTest, ApplicationWindowCarriesTheTitleAndOwnsTheForm) {
  HWND application = app().application();
  ASSERT_NE(application, nullptr) << "no TApplication window";
  EXPECT_EQ(text_of(application), L"Wexmor by Tolvane");
  // Visible, so that it can carry the taskbar button; of no size, so that it
  // is never seen.
  EXPECT_TRUE(IsWindowVisible(application));
  EXPECT_EQ(width(window_rect(application)), 0u);
  EXPECT_EQ(height(window_rect(application)), 0u);
  EXPECT_EQ(GetWindow(app().form(), GW_OWNER), application);
}

TEST_F(StartupTest, FormIsAStayOnTopToolWindowWithoutSizing) {
  HWND form = app().form();
  EXPECT_EQ(text_of(form), L"Locator to Google Earth by Tolvane");
  const DWORD style = style_of(form);
  EXPECT_TRUE((style & WS_POPUP) != 0);
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_TRUE((style & WS_SYSMENU) != 0);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
  const DWORD ex_style = ex_style_of(form);
  EXPECT_TRUE((ex_style & WS_EX_TOOLWINDOW) != 0);
  EXPECT_TRUE((ex_style & WS_EX_TOPMOST) != 0);
}

// Unicode windows, whose messages carry UTF-16 whatever the ANSI code page.
TEST_F(StartupTest, EveryWindowIsAUnicodeWindow) {
  EXPECT_TRUE(IsWindowUnicode(app().application()));
  EXPECT_TRUE(IsWindowUnicode(app().form()));
  for (HWND control : children_of(app().form())) {
    EXPECT_TRUE(IsWindowUnicode(control)) << narrow(class_name_of(control));
  }
}

TEST_F(StartupTest, FormStartsAtItsDefaultPlace) {
  const RECT outer = window_rect(app().form());
  EXPECT_EQ(outer.left, 100);
  EXPECT_EQ(outer.top, 100);
}

struct ExpectedChild {
  const wchar_t* class_name;
  int id;
  const wchar_t* text;
};

TEST_F(StartupTest, ControlsComeInTabOrderWithTheirIdsAndTexts) {
  const ExpectedChild expected[] = {
      {L"Static", kLocatorLabelId, L"&Locator:"},
      {L"Edit", kLocatorEditId, L"JO65FR24"},
      {L"Button", kClipboardButtonId, L"&Clipboard"},
      {L"Static", kLinkLabelId, L"Tolvane"},
  };
  const auto children = children_of(app().form());
  ASSERT_EQ(children.size(), std::size(expected));
  for (std::size_t i = 0; i < children.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(class_name_of(children[i]), expected[i].class_name);
    EXPECT_EQ(GetDlgCtrlID(children[i]), expected[i].id);
    EXPECT_EQ(text_of(children[i]), expected[i].text);
    EXPECT_TRUE(IsWindowVisible(children[i]));
  }
}

TEST_F(StartupTest, ControlStylesMatchTheirRoles) {
  const DWORD edit = style_of(app().edit());
  EXPECT_TRUE((edit & ES_UPPERCASE) != 0);
  EXPECT_TRUE((edit & WS_TABSTOP) != 0);
  EXPECT_EQ(send_bounded(app().edit(), EM_GETLIMITTEXT), 8);

  const DWORD button = style_of(app().button());
  EXPECT_EQ(button & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_TRUE((button & WS_TABSTOP) != 0);

  EXPECT_TRUE((style_of(app().link()) & SS_NOTIFY) != 0);
  EXPECT_EQ(style_of(app().control(kLocatorLabelId)) & WS_TABSTOP, 0u);
}

TEST_F(StartupTest, LocatorHasTheFocusWithAllOfItSelected) {
  // The form activates itself as it shows; that may finish a moment later.
  EXPECT_TRUE(wait_until([&] { return focus_in_thread_of(app().form()) == app().edit(); }))
      << "focus " << focus_in_thread_of(app().form()) << ", foreground " << GetForegroundWindow()
      << ", form " << app().form();
  EXPECT_EQ(selection_of(app().edit()), (Selection{0, 8}));
}

}  // namespace
}  // namespace e2e
