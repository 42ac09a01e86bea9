#include "tests/e2e/close_paths.h"

#include "tests/support/user_input.h"

namespace e2e {

void close_by(const RunningWexmor& app, ClosePath path) {
  switch (path) {
    case ClosePath::kCloseMessage:
      PostMessageW(app.form(), WM_CLOSE, 0, 0);
      break;
    case ClosePath::kAltF4:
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
