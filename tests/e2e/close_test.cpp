// Every way to close the program ends its process; the form can't be sized,
// minimised or maximised.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/close_paths.h"
#include "tests/e2e/wexmor_test.h"
#include "tests/support/user_input.h"
#include "tests/support/window_query.h"

namespace e2e {
namespace {

class CloseTest : public WexmorTest, public ::testing::WithParamInterface<ClosePath> {};

TEST_P(CloseTest, EndsTheProcess) {
  ASSERT_NO_FATAL_FAILURE(close_by(app(), GetParam()));
  EXPECT_TRUE(app().wait_for_exit()) << "the process is still running";
}

INSTANTIATE_TEST_SUITE_P(Paths, CloseTest, ::testing::ValuesIn(kClosePaths), ClosePathName());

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
