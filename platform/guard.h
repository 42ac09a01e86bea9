#pragma once

#include "platform/callback.h"

namespace platform {

// Shows the message of an error that an event handler raised; the program
// then carries on. The program hands one down to each of its windows (its
// error box); it must not throw.
using TErrorHandler = TCallback<void(const char* message)>;

// The messages for errors that bring none of their own.
inline constexpr const char* kOutOfMemoryMessage = "Out of memory";
inline constexpr const char* kUnknownErrorMessage = "An unexpected error occurred";

// Called in a catch block: hands the message of the exception being handled
// to `showError` (what() of a std::exception, or one of the messages above).
void ShowCaughtError(const TErrorHandler& showError) noexcept;

// Runs `action`; whatever it throws reaches `showError` as a message, and
// nothing leaves this function.
template <class Action>
void Guarded(const TErrorHandler& showError, Action&& action) noexcept {
  try {
    action();
  } catch (...) {
    ShowCaughtError(showError);
  }
}

}  // namespace platform
