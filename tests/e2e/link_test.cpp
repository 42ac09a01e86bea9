// The "Tolvane" label opens the home page: handed to the shell once per
// click, also when the click is a double click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/resources/home_page.h"
#include "tests/e2e/browser_log.h"
#include "tests/e2e/wexmor_test.h"
#include "tests/support/bounded_wait.h"
#include "tests/support/user_input.h"
#include "tests/support/window_query.h"

namespace e2e {
namespace {

// How long a second, unwanted address would take to show up after the first.
constexpr DWORD kSecondAddressMs = 2000;

class LinkTest : public WexmorTest, public ::testing::WithParamInterface<int> {};

TEST_P(LinkTest, HandsTheHomePageToTheShellOnce) {
  ASSERT_TRUE(clear_browser_log()) << "no browser log: run under the wine test session";
  click_at(centre_on_screen(app().link()), GetParam());
  ASSERT_TRUE(wait_until([] { return !browser_log_lines().empty(); }, 10000))
      << "no address reached the browser";
  Sleep(kSecondAddressMs);
  EXPECT_EQ(browser_log_lines(), std::vector<std::string>{WEXMOR_HOME_PAGE});
}

INSTANTIATE_TEST_SUITE_P(Clicks, LinkTest, ::testing::Values(1, 2), [](const auto& param_info) {
  return std::string(param_info.param == 1 ? "Single" : "Double");
});

}  // namespace
}  // namespace e2e
