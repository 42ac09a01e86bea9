/*
 * Drives the program's closing from outside, through window messages or real key input. Closing
 * only starts the exit, so the caller waits for the process itself. A logoff gathers the windows
 * first, then asks them all before telling any of them the outcome.
 */
#include "tests/e2e/close_paths.h"

#include "tests/support/bounded_wait.h"
#include "tests/support/user_input.h"
#include "tests/support/window_query.h"

namespace e2e {

void close_by(const RunningWexmor& app, ClosePath path) {
  switch (path) {
    case ClosePath::kCloseMessage:
      PostMessageW(app.form(), WM_CLOSE, 0, 0);
      break;
    case ClosePath::kAltF4:
      // The keys go to whichever window is in front. A failed assertion returns from this function
      // only, so the caller must check for fatal failures.
      ASSERT_TRUE(bring_to_foreground(app.form())) << "the form did not become the foreground";
      press_key(VK_F4, {VK_MENU});
      break;
    case ClosePath::kSysCloseToForm:
      PostMessageW(app.form(), WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case ClosePath::kSysCloseToApplication:
      ASSERT_NE(app.application(), nullptr);
      PostMessageW(app.application(), WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
  }
}

SessionAnswers log_off(const std::vector<DWORD>& process_ids, SessionEnd how) {
  // ENDSESSION_LOGOFF is 0x80000000; going through LONG sign-extends it to 0xFFFFFFFF80000000 in a
  // 64-bit LPARAM.
  const auto logoff = static_cast<LPARAM>(static_cast<LONG>(ENDSESSION_LOGOFF));
  SessionAnswers answers;
  for (DWORD process_id : process_ids) {
    for (HWND window : top_level_windows(process_id)) answers.asked.push_back(window);
  }
  for (HWND window : answers.asked) {
    DWORD_PTR answer = 0;
    // A zero return means no answer came, by timeout or failure, and counts as a refusal just as
    // an answer of FALSE does.
    if (SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, logoff, SMTO_ABORTIFHUNG, kReactionMs,
                            &answer) == 0 ||
        answer == 0) {
      answers.refused.push_back(window);
    }
  }
  // Refusals do not alter this step: `how` alone decides what every window asked is told.
  for (HWND window : answers.asked) {
    if (how == SessionEnd::kEndAtOnce) {
      SendNotifyMessageW(window, WM_ENDSESSION, TRUE, logoff);
    } else {
      DWORD_PTR ignored = 0;
      SendMessageTimeoutW(window, WM_ENDSESSION, how == SessionEnd::kEndInTurn ? TRUE : FALSE,
                          logoff, SMTO_ABORTIFHUNG, kReactionMs, &ignored);
    }
  }
  return answers;
}

std::string ClosePathName::operator()(const ::testing::TestParamInfo<ClosePath>& info) const {
  switch (info.param) {
    case ClosePath::kCloseMessage:
      return "CloseMessage";
    case ClosePath::kAltF4:
      return "AltF4";
    case ClosePath::kSysCloseToForm:
      return "SysCloseToForm";
    case ClosePath::kSysCloseToApplication:
      return "SysCloseToApplication";
  }
  return "Unknown";
}

}  // namespace e2e
