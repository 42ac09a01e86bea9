// The fixture of the end-to-end tests: each test gets its own Wexmor.exe,
// started in a fresh directory (optionally with a prepared Wexmor.ini), and a
// clipboard holding a sentinel that only the program can replace.
//
// A settings test derives from WexmorTest and overrides initial_settings(),
// or starts further programs with RunningWexmor itself.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "tests/e2e/running_wexmor.h"

namespace e2e {

inline const std::string kSentinel = "wexmor-e2e sentinel";

// Wexmor's answer for its initial locator, JO65FR24.
inline const std::string kInitialCopy = "55.7270833333333, 12.4375";

class WexmorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override { app_.reset(); }

  // The Wexmor.ini written before the program starts; none by default.
  virtual std::optional<std::string> initial_settings() const { return std::nullopt; }

  RunningWexmor& app() { return *app_; }

  // Makes the form the foreground window, so that keys reach it.
  void activate_form();

  // Selects all of the locator and types `text` over it (an empty text
  // deletes it); asserts the edit then shows `shown`.
  void replace_locator(const std::string& text, const std::string& shown);

  // Input is handled in order, so once a Tab pressed after earlier input has
  // moved the focus from the edit to the button, that input has been handled
  // too: the way to know that "nothing happened" really is the outcome.
  void expect_earlier_input_handled();

  std::string locator_text();

 private:
  std::unique_ptr<RunningWexmor> app_;
};

}  // namespace e2e
