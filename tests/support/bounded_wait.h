// Every wait in the end-to-end tests is bounded: poll a condition until it
// holds or the time is up.
#pragma once

#include <windows.h>

namespace e2e {

// How long the program may take to react to one action under Wine.
inline constexpr DWORD kReactionMs = 5000;

// True as soon as `condition()` is true, asked every `poll_ms`; false once
// `timeout_ms` have passed.
template <typename Condition>
bool wait_until(Condition condition, DWORD timeout_ms = kReactionMs, DWORD poll_ms = 10) {
  const ULONGLONG deadline = GetTickCount64() + timeout_ms;
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() >= deadline) return false;
    Sleep(poll_ms);
  }
}

}  // namespace e2e
