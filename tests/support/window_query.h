// Reading another process's windows (or another thread's) through Win32 only.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// The top-level windows of a process, in z-order.
std::vector<HWND> top_level_windows(DWORD process_id);

// The first visible top-level window of the process with that class, or null.
HWND find_top_level(DWORD process_id, const std::wstring& class_name);

std::wstring class_name_of(HWND window);

// The window's text through WM_GETTEXT, which Windows marshals between
// processes (GetWindowText would not ask an edit control of another process).
// Bounded: a hung window yields an empty string.
std::wstring text_of(HWND window);

// The direct children of a window, in z-order.
std::vector<HWND> children_of(HWND parent);

// A child's rectangle in its parent's client coordinates.
RECT rect_in_parent(HWND child);

RECT window_rect(HWND window);
RECT client_rect(HWND window);
int width(const RECT& rect);
int height(const RECT& rect);
POINT centre_on_screen(HWND window);

DWORD style_of(HWND window);
DWORD ex_style_of(HWND window);

// The message of an error box (its text label, not its icon or buttons).
std::wstring error_box_message(HWND box);

// The window with the keyboard focus in the GUI thread that owns `window`.
HWND focus_in_thread_of(HWND window);

// An edit control's selection (EM_GETSEL, from its return value: pointers
// cannot cross processes).
struct Selection {
  int start = -1;
  int end = -1;
  bool operator==(const Selection&) const = default;
};
Selection selection_of(HWND edit);

// Sends a message with no pointer arguments and waits at most `timeout_ms`.
LRESULT send_bounded(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0,
                     UINT timeout_ms = 2000);

}  // namespace e2e
