// The message loop ends when the program is closed, and only then: a message
// that the system fails to hand over is lost on its own.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/wexmor_test.h"
#include "tests/support/bounded_wait.h"
#include "tests/support/clipboard_access.h"
#include "tests/support/user_input.h"
#include "tests/support/window_query.h"

namespace e2e {
namespace {

using MessageLoopTest = WexmorTest;

// Wine refuses to carry a caption this large to another process: the
// program's GetMessage fails rather than hand it over, the form never sees
// it, and the sender waits for an answer in vain. The test must pin that much of
// Wine, since it is the one way from outside to make the real program's
// GetMessage fail: should a Wine deliver the message, the loop's failure
// would go untried, and the test says so rather than pass for nothing.
// What it tests is the program: it runs on, unchanged, and still copies.
TEST_F(MessageLoopTest, AMessageTheSystemCannotDeliverIsSkipped) {
  const std::wstring huge(4 * 1024 * 1024, L'x');
  DWORD_PTR ignored = 0;
  ASSERT_EQ(SendMessageTimeoutW(app().form(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(huge.c_str()),
                                SMTO_ABORTIFHUNG, 1000, &ignored),
            0)
      << "the system delivered the message: the loop's failure was not tried";
  EXPECT_FALSE(app().wait_for_exit(1000)) << "the program ended";
  EXPECT_EQ(text_of(app().form()), L"Locator to Google Earth by Tolvane");
  activate_form();
  press_key(VK_RETURN);
  EXPECT_EQ(wait_for_clipboard_change(kSentinel), kInitialCopy);
}

}  // namespace
}  // namespace e2e
