// Every way to close the program ends its process; the form can't be sized,
// minimised or maximised.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/bounded_wait.h"
#include "tests/e2e/user_input.h"
#include "tests/e2e/wexmor_test.h"
#include "tests/e2e/window_query.h"

namespace e2e {
namespace {

enum class ClosePath { kCloseMessage, kAltF4, kSysCloseToForm, kSysCloseToApplication };

class CloseTest : public WexmorTest, public ::testing::WithParamInterface<ClosePath> {};

TEST_P(CloseTest, EndsTheProcess) {
  switch (GetParam()) {
    case ClosePath::kCloseMessage:
      PostMessageW(app().form(), WM_CLOSE, 0, 0);
      break;
    case ClosePath::kAltF4:
      activate_form();
      press_key(VK_F4, {VK_MENU});
      break;
    case ClosePath::kSysCloseToForm:
      PostMessageW(app().form(), WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case ClosePath::kSysCloseToApplication:  // the taskbar button's Close
      ASSERT_NE(app().application(), nullptr);
      PostMessageW(app().application(), WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
  }
  EXPECT_TRUE(app().wait_for_exit()) << "the process is still running";
}

INSTANTIATE_TEST_SUITE_P(Paths, CloseTest,
                         ::testing::Values(ClosePath::kCloseMessage, ClosePath::kAltF4,
                                           ClosePath::kSysCloseToForm,
                                           ClosePath::kSysCloseToApplication),
                         [](const auto& param_info) {
                           switch (param_info.param) {
                             case ClosePath::kCloseMessage:
                               return std::string("CloseMessage");
                             case ClosePath::kAltF4:
                               return std::string("AltF4");
                             case ClosePath::kSysCloseToForm:
                               return std::string("SysCloseToForm");
                             case ClosePath::kSysCloseToApplication:
                               return std::string("SysCloseToApplication");
                           }
                           return std::string("Unknown");
                         });

class FrameCommandTest : public WexmorTest, public ::testing::WithParamInterface<WPARAM> {};

TEST_P(FrameCommandTest, LeavesTheFormAsItIs) {
  const RECT before = window_rect(app().form());
  PostMessageW(app().form(), WM_SYSCOMMAND, GetParam(), 0);
  // A size loop, had one started, would hold the input; Escape ends it, and
  // the program itself ignores Escape.
  activate_form();
  press_key(VK_ESCAPE);
  expect_earlier_input_handled();
  const RECT after = window_rect(app().form());
  EXPECT_TRUE(EqualRect(&before, &after))
      << "now " << after.left << "," << after.top << " " << width(after) << "x" << height(after);
  EXPECT_FALSE(IsIconic(app().form()));
  EXPECT_FALSE(IsZoomed(app().form()));
  EXPECT_TRUE(IsWindowVisible(app().form()));
}

INSTANTIATE_TEST_SUITE_P(Commands, FrameCommandTest,
                         ::testing::Values(WPARAM{SC_MINIMIZE}, WPARAM{SC_MAXIMIZE},
                                           WPARAM{SC_SIZE}),
                         [](const auto& param_info) {
                           switch (param_info.param) {
                             case SC_MINIMIZE:
                               return std::string("Minimize");
                             case SC_MAXIMIZE:
                               return std::string("Maximize");
                             default:
                               return std::string("Size");
                           }
                         });

}  // namespace
}  // namespace e2e
