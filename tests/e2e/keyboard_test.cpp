// Moving between the controls with Tab and the mnemonics of the label
// "&Locator:" and the button "&Clipboard", and the locator's selection on
// the way in.
#include <gtest/gtest.h>

#include "tests/e2e/wexmor_test.h"
#include "tests/support/bounded_wait.h"
#include "tests/support/clipboard_access.h"
#include "tests/support/user_input.h"
#include "tests/support/window_query.h"

namespace e2e {
namespace {

class KeyboardTest : public WexmorTest {
 protected:
  bool focus_becomes(HWND control) {
    return wait_until([&] { return focus_in_thread_of(app().form()) == control; });
  }

  void focus_button_by_tab() {
    activate_form();
    press_key(VK_TAB);
    ASSERT_TRUE(focus_becomes(app().button()));
  }

  // Waits for the selection too: the focus may be in the box already.
  void expect_locator_focused_and_selected() {
    EXPECT_TRUE(focus_becomes(app().edit()));
    const auto all_selected = [&] { return selection_of(app().edit()) == Selection{0, 8}; };
    EXPECT_TRUE(wait_until(all_selected)) << "the selection is " << selection_of(app().edit()).start
                                          << " to " << selection_of(app().edit()).end;
  }
};

TEST_F(KeyboardTest, TabGoesFromEditToButtonAndBack) {
  focus_button_by_tab();
  press_key(VK_TAB);
  EXPECT_TRUE(focus_becomes(app().edit()));
}

TEST_F(KeyboardTest, AltLSelectsTheWholeLocator) {
  focus_button_by_tab();
  press_key('L', {VK_MENU});
  expect_locator_focused_and_selected();
}

// A new user's first two locators: the focus never leaves the box, and yet
// Alt+L after the first copy leaves it ready to be typed over.
TEST_F(KeyboardTest, AltLInTheBoxSelectsTheLocatorForTheNextOne) {
  activate_form();
  type_text("fn31pr24");
  ASSERT_TRUE(wait_until([&] { return locator_text() == "FN31PR24"; })) << locator_text();
  press_key(VK_RETURN);
  const auto first = wait_for_clipboard_change(kSentinel);
  ASSERT_TRUE(first.has_value()) << "FN31PR24 was not copied";
  press_key('L', {VK_MENU});
  expect_locator_focused_and_selected();
  type_text("io91wm");
  press_key(VK_RETURN);
  EXPECT_EQ(wait_for_clipboard_change(*first), "51.5208333333333, -0.125");
}

TEST_F(KeyboardTest, PlainLOnTheButtonGoesToTheLocator) {
  focus_button_by_tab();
  press_key('L');
  expect_locator_focused_and_selected();
}

TEST_F(KeyboardTest, PlainCOnTheButtonCopies) {
  focus_button_by_tab();
  press_key('C');
  EXPECT_EQ(wait_for_clipboard_change(kSentinel), kInitialCopy);
}

// A click places the caret where it lands; coming back to the window
// selects the whole locator again, ready to be typed over.
TEST_F(KeyboardTest, ActivationSelectsTheWholeLocatorAfterAClickPlacedTheCaret) {
  activate_form();
  click_at(centre_on_screen(app().edit()));
  ASSERT_TRUE(focus_becomes(app().edit()));
  ASSERT_TRUE(wait_until([&] {
    const Selection selection = selection_of(app().edit());
    return selection.start == selection.end;
  })) << "a click selected text";
  {
    RECT screen{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    ForegroundWindow other({screen.right - 1, screen.bottom - 1});
    ASSERT_TRUE(bring_to_foreground(other.handle()));
  }
  activate_form();
  expect_locator_focused_and_selected();
}

}  // namespace
}  // namespace e2e
