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
// program's GetMessage then fails once, the form never sees the message, and
// the sender waits for an answer in vain. A Wine that delivered it would
// change the caption, and the rest of the test would prove nothing.
TEST_F(MessageLoopTest, AMessageTheSystemCannotDeliverIsSkipped) {
  const std::wstring huge(4 * 1024 * 1024, L'x');
  DWORD_PTR ignored = 0;
  SetLastError(ERROR_SUCCESS);
  const LRESULT sent =
      SendMessageTimeoutW(app().form(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(huge.c_str()),
                          SMTO_ABORTIFHUNG, 1000, &ignored);
  const DWORD error = GetLastError();
  EXPECT_EQ(sent, 0) << "the message was delivered";
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_TIMEOUT)) << "the message failed otherwise";
  EXPECT_EQ(text_of(app().form()), L"Locator to Google Earth by Tolvane");
  EXPECT_FALSE(app().wait_for_exit(1000)) << "the program ended";
  activate_form();
  press_key(VK_RETURN);
  EXPECT_EQ(wait_for_clipboard_change(kSentinel), kInitialCopy);
}

}  // namespace
}  // namespace e2e
