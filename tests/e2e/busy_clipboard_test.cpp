// A clipboard that another process holds open: the program says so in an
// error box, modal to the form, and copies again once the box is closed.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/browser_log.h"
#include "tests/e2e/running_wexmor.h"
#include "tests/e2e/wexmor_test.h"
#include "tests/support/bounded_wait.h"
#include "tests/support/clipboard_access.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/user_input.h"
#include "tests/support/window_query.h"

namespace e2e {
namespace {

std::vector<HWND> children_of_class(HWND parent, const wchar_t* class_name) {
  std::vector<HWND> found;
  for (HWND child : children_of(parent)) {
    if (class_name_of(child) == class_name) found.push_back(child);
  }
  return found;
}

// The share of the icon's pixels on the screen that are a strong red: the
// stop sign is a red disc, the other standard icons are yellow or blue. (An
// icon handle of another process can't be read from here.)
double red_share_of(HWND icon_control) {
  const std::vector<DWORD> pixels = screen_pixels(window_rect(icon_control));
  if (pixels.empty()) return 0;
  std::size_t red = 0;
  for (const DWORD pixel : pixels) {
    const auto r = (pixel >> 16) & 0xFF;
    const auto g = (pixel >> 8) & 0xFF;
    const auto b = pixel & 0xFF;
    if (r >= 150 && g < 110 && b < 110) ++red;
  }
  return static_cast<double>(red) / static_cast<double>(pixels.size());
}

using BusyClipboardTest = WexmorTest;

TEST_F(BusyClipboardTest, ErrorBoxIsModalAndCopyingWorksAfterOk) {
  activate_form();
  ClipboardHold hold;
  ASSERT_TRUE(hold.held());
  press_key(VK_RETURN);

  HWND box = app().wait_for_error_box();
  ASSERT_NE(box, nullptr) << "no error box while the clipboard was held";
  EXPECT_EQ(text_of(box), L"Wexmor by Tolvane");

  bool says_cannot_open = false;
  for (HWND label : children_of_class(box, L"Static")) {
    if (text_of(label) == L"Cannot open clipboard.") says_cannot_open = true;
  }
  EXPECT_TRUE(says_cannot_open);

  const auto buttons = children_of_class(box, L"Button");
  std::vector<HWND> visible_buttons;
  for (HWND b : buttons) {
    if (IsWindowVisible(b)) visible_buttons.push_back(b);
  }
  ASSERT_EQ(visible_buttons.size(), 1u);
  EXPECT_EQ(text_of(visible_buttons[0]), L"OK");

  HWND icon = nullptr;
  for (HWND label : children_of_class(box, L"Static")) {
    if ((style_of(label) & SS_TYPEMASK) == SS_ICON && IsWindowVisible(label)) icon = label;
  }
  ASSERT_NE(icon, nullptr) << "the box shows no icon";
  // Read from the screen, so wait for the box to have painted it.
  EXPECT_TRUE(wait_until([&] { return red_share_of(icon) > 0.25; }))
      << "the icon is not the stop sign";

  // Modal to the form, and the form no longer in front of it.
  EXPECT_FALSE(IsWindowEnabled(app().form()));
  EXPECT_EQ(ex_style_of(app().form()) & WS_EX_TOPMOST, 0u);

  hold.release();
  EXPECT_EQ(clipboard_text(), kSentinel) << "the held clipboard changed";

  click_at(centre_on_screen(visible_buttons[0]));
  ASSERT_TRUE(wait_until([&] { return !IsWindow(box) || !IsWindowVisible(box); }))
      << "OK did not close the box";
  EXPECT_TRUE(wait_until([&] { return IsWindowEnabled(app().form()) != FALSE; }));
  EXPECT_TRUE(wait_until([&] { return (ex_style_of(app().form()) & WS_EX_TOPMOST) != 0; }));

  activate_form();
  press_key(VK_RETURN);
  EXPECT_EQ(wait_for_clipboard_change(kSentinel), kInitialCopy);
}

// After the box, the keyboard is back where it was: the user dismisses the
// box with Enter and presses Enter again, without touching the form.
class KeyboardAfterTheBoxTest : public WexmorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KeyboardAfterTheBoxTest, TheNextEnterCopies) {
  const bool from_button = GetParam();
  activate_form();
  if (from_button) press_key(VK_TAB);
  HWND focused = from_button ? app().button() : app().edit();
  ASSERT_TRUE(wait_until([&] { return focus_in_thread_of(app().form()) == focused; }));
  {
    ClipboardHold hold;
    ASSERT_TRUE(hold.held());
    press_key(VK_RETURN);
    HWND box = app().wait_for_error_box();
    ASSERT_NE(box, nullptr) << "no error box while the clipboard was held";
    ASSERT_TRUE(wait_until([&] { return GetForegroundWindow() == box; }))
        << "the box does not have the keyboard";
    press_key(VK_RETURN);
    ASSERT_TRUE(wait_until([&] { return !IsWindow(box) || !IsWindowVisible(box); }))
        << "Enter did not close the box";
  }
  EXPECT_TRUE(wait_until([&] { return GetForegroundWindow() == app().form(); }))
      << "the form is not active again";
  EXPECT_TRUE(wait_until([&] { return focus_in_thread_of(app().form()) == focused; }))
      << "the focus is not where it was";
  press_key(VK_RETURN);
  EXPECT_EQ(wait_for_clipboard_change(kSentinel), kInitialCopy);
}

INSTANTIATE_TEST_SUITE_P(Focus, KeyboardAfterTheBoxTest, ::testing::Bool(),
                         [](const auto& param_info) {
                           return std::string(param_info.param ? "OnTheButton" : "InTheLocator");
                         });

// Another program sends the form commands while the box shows, as any
// program can: the disabled form takes no keys or clicks of the user, but
// the box's own message loop hands posted messages on. Each copy asked for
// then (and the link's click) is dropped, not kept for later: one box, no
// copy after OK, and the program still saves its place at the close.
TEST(PostedClicksTest, WhileTheBoxShowsTheyAreDropped) {
  ASSERT_TRUE(put_clipboard_text(kSentinel));
  ASSERT_TRUE(clear_browser_log());
  RunningWexmor app(std::string("[Wexmor]\r\nLeft=250\r\nTop=80\r\n"));
  ASSERT_TRUE(app.started()) << app.failure();
  SetWindowPos(app.form(), nullptr, 321, 123, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const auto post_copy = [&] {
    PostMessageW(app.form(), WM_COMMAND, MAKEWPARAM(kClipboardButtonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(app.button()));
  };
  HWND box = nullptr;
  {
    ClipboardHold hold;
    ASSERT_TRUE(hold.held());
    post_copy();
    box = app.wait_for_error_box();
    ASSERT_NE(box, nullptr) << "no error box while the clipboard was held";
    for (int i = 0; i < 50; ++i) post_copy();
    const POINT inside{2, 2};
    PostMessageW(app.link(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
    PostMessageW(app.link(), WM_LBUTTONUP, 0, MAKELPARAM(inside.x, inside.y));
    EXPECT_FALSE(wait_until([&] { return app.error_boxes() > 1; }, 1500))
        << app.error_boxes() << " boxes";
  }
  ASSERT_TRUE(dismiss(box));
  EXPECT_EQ(wait_for_clipboard_change(kSentinel, 1000), std::nullopt)
      << "a copy asked for while the box showed ran afterwards";
  EXPECT_EQ(app.error_boxes(), 0);
  EXPECT_EQ(browser_log_lines(), std::vector<std::string>{});
  ASSERT_TRUE(app.running());
  PostMessageW(app.form(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(app.wait_for_exit());
  EXPECT_EQ(app.settings_text(), "[Wexmor]\r\nLeft=321\r\nTop=123\r\n");
}

}  // namespace
}  // namespace e2e
