/*
 * Shared steps of the end-to-end tests: keys go to the foreground window as a user's would, and
 * their effect is polled for, since the program handles them in its own time.
 */
#include "tests/e2e/wexmor_test.h"

#include "tests/e2e/narrow_text.h"
#include "tests/support/bounded_wait.h"
#include "tests/support/clipboard_access.h"
#include "tests/support/user_input.h"
#include "tests/support/window_query.h"

namespace e2e {

void WexmorTest::SetUp() {
  ASSERT_TRUE(put_clipboard_text(kSentinel)) << "cannot put the sentinel on the clipboard";
  app_ = std::make_unique<RunningWexmor>(initial_settings());
  // A fatal failure here keeps the test body from running, so tests can use app() unchecked.
  ASSERT_TRUE(app_->started()) << app_->failure();
}

void WexmorTest::activate_form() {
  ASSERT_TRUE(bring_to_foreground(app().form())) << "the form did not become the foreground";
}

std::string WexmorTest::locator_text() { return narrow(text_of(app().edit())); }

void WexmorTest::replace_locator(const std::string& text, const std::string& shown) {
  activate_form();
  send_bounded(app().edit(), EM_SETSEL, 0, -1);
  // Typing nothing would leave the selected text standing.
  if (text.empty()) {
    press_key(VK_DELETE);
  } else {
    type_text(text);
  }
  // The two may differ: "jo65" typed shows as "JO65".
  ASSERT_TRUE(wait_until([&] { return locator_text() == shown; }))
      << "the locator shows '" << locator_text() << "', not '" << shown << "'";
}

void WexmorTest::expect_earlier_input_handled() {
  ASSERT_TRUE(app().running()) << "the program ended";
  // The focus must be in the edit beforehand; from the button, Tab leads away.
  press_key(VK_TAB);
  EXPECT_TRUE(wait_until([&] { return focus_in_thread_of(app().form()) == app().button(); }))
      << "a Tab pressed afterwards did not reach the button";
}

}  // namespace e2e
