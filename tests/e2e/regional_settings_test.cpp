// The copied line is for a map's search box: it keeps "." as its decimal
// separator when the user's regional settings use a decimal comma. (Wine
// answers LOCALE_SDECIMAL from this registry value, as Windows does.)
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "tests/e2e/wexmor_test.h"
#include "tests/support/clipboard_access.h"
#include "tests/support/user_input.h"

namespace e2e {
namespace {

constexpr const char* kInternational = "Control Panel\\International";

std::optional<std::string> read_decimal_setting() {
  char value[16] = {};
  DWORD size = sizeof value - 1;
  if (RegGetValueA(HKEY_CURRENT_USER, kInternational, "sDecimal", RRF_RT_REG_SZ, nullptr, value,
                   &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::string(value);
}

bool write_decimal_setting(const std::optional<std::string>& value) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kInternational, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const LSTATUS status = value ? RegSetValueExA(key, "sDecimal", 0, REG_SZ,
                                                reinterpret_cast<const BYTE*>(value->c_str()),
                                                static_cast<DWORD>(value->size()) + 1)
                               : RegDeleteValueA(key, "sDecimal");
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

// Starts the program with a decimal comma in the regional settings, and puts
// the user's own setting back afterwards.
class DecimalCommaTest : public WexmorTest {
 protected:
  void SetUp() override {
    saved_ = read_decimal_setting();
    ASSERT_TRUE(write_decimal_setting(","));
    WexmorTest::SetUp();
  }
  void TearDown() override {
    WexmorTest::TearDown();
    EXPECT_TRUE(write_decimal_setting(saved_));
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(DecimalCommaTest, LineStillUsesPoints) {
  activate_form();
  press_key(VK_RETURN);
  EXPECT_EQ(wait_for_clipboard_change(kSentinel), kInitialCopy);
}

}  // namespace
}  // namespace e2e
