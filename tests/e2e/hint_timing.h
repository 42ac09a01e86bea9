// The program's hints as a user meets them: when one comes and how long it
// stays, and how a test finds the one that shows.
#pragma once

#include <windows.h>

#include "tests/support/window_query.h"

namespace e2e {

// How long the pointer rests on a control before its hint shows.
inline constexpr DWORD kHintPauseMs = 500;
// How long a hint stays once it shows.
inline constexpr DWORD kHintShowsMs = 2500;

// The program's visible hint window, or null.
inline HWND visible_hint(DWORD process_id) {
  return find_top_level(process_id, L"tooltips_class32");
}

}  // namespace e2e
