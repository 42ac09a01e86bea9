// The ways a user closes the program, and the end of the session: each sends
// what Windows sends for it.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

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

// How the windows hear of the end of the session once they have been asked.
enum class SessionEnd {
  kEndAtOnce,  // all told that it ends, none waited for
  kEndInTurn,  // each told that it ends once the one before has answered
  kCancel,     // each told that the session goes on, in turn
};

struct SessionAnswers {
  std::vector<HWND> asked;
  std::vector<HWND> refused;  // in the order asked
  bool all_agreed() const { return !asked.empty() && refused.empty(); }
};

// A logoff for the processes: every top-level window of each is asked
// whether the session may end, then told as `how` says.
SessionAnswers log_off(const std::vector<DWORD>& process_ids, SessionEnd how);

// Names the test cases after the path:
// INSTANTIATE_TEST_SUITE_P(Paths, T, ::testing::ValuesIn(kClosePaths), ClosePathName()).
struct ClosePathName {
  std::string operator()(const ::testing::TestParamInfo<ClosePath>& info) const;
};

}  // namespace e2e
