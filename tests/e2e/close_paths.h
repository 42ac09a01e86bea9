// The ways a user closes the program: each sends what Windows sends for it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/running_wexmor.h"

namespace e2e {

enum class ClosePath {
  kCloseMessage,
  kAltF4,
  kSysCloseToForm,
  kSysCloseToApplication,  // the taskbar button's Close
};

inline constexpr ClosePath kClosePaths[] = {ClosePath::kCloseMessage, ClosePath::kAltF4,
                                            ClosePath::kSysCloseToForm,
                                            ClosePath::kSysCloseToApplication};

// Starts closing the program that way; the program may still be running when
// this returns.
void close_by(const RunningWexmor& app, ClosePath path);

// Names the test cases after the path:
// INSTANTIATE_TEST_SUITE_P(Paths, T, ::testing::ValuesIn(kClosePaths), ClosePathName()).
struct ClosePathName {
  std::string operator()(const ::testing::TestParamInfo<ClosePath>& info) const;
};

}  // namespace e2e
