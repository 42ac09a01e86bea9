/*
 * Looks up windows by process and class and reads their geometry, styles, text, focus and
 * selection from outside. Text and selection are fetched by messages with a timeout, so a program
 * that hangs gives an empty or zero answer instead of blocking the test.
 */
#include "tests/support/window_query.h"

namespace e2e {
namespace {

struct ProcessWindows {
  DWORD process_id;
  std::vector<HWND> windows;
};

BOOL CALLBACK collect_process_window(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<ProcessWindows*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search.process_id) search.windows.push_back(window);
  return TRUE;
}

}  // namespace

std::vector<HWND> top_level_windows(DWORD process_id) {
  ProcessWindows search{process_id, {}};
  // EnumWindows returns only after the last callback, so the callback may safely be given the
  // address of a local.
  EnumWindows(collect_process_window, reinterpret_cast<LPARAM>(&search));
  return search.windows;
}

HWND find_top_level(DWORD process_id, const std::wstring& class_name) {
  for (HWND window : top_level_windows(process_id)) {
    if (IsWindowVisible(window) && class_name_of(window) == class_name) return window;
  }
  return nullptr;
}

std::wstring class_name_of(HWND window) {
  wchar_t name[256] = {};
  const int length = GetClassNameW(window, name, 256);
  return std::wstring(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

std::wstring text_of(HWND window) {
  wchar_t text[512] = {};
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text),
                           SMTO_ABORTIFHUNG, 2000, &copied)) {
    return {};
  }
  // The count leaves out the terminating zero, so the buffer holds at most 511 characters; longer
  // text is cut there.
  return std::wstring(text, copied < 512 ? copied : 511);
}

std::vector<HWND> children_of(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

RECT rect_in_parent(HWND child) {
  RECT rect = window_rect(child);
  // A RECT is laid out as two POINTs, so both corners are mapped in one call. With the parent's
  // client area starting at x = 100, a left edge of 110 becomes 10.
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

RECT window_rect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

RECT client_rect(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return rect;
}

int width(const RECT& rect) { return rect.right - rect.left; }
int height(const RECT& rect) { return rect.bottom - rect.top; }

POINT centre_on_screen(HWND window) {
  const RECT rect = window_rect(window);
  return POINT{rect.left + width(rect) / 2, rect.top + height(rect) / 2};
}

DWORD style_of(HWND window) { return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)); }
DWORD ex_style_of(HWND window) { return static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)); }

std::wstring error_box_message(HWND box) {
  for (HWND child : children_of(box)) {
    // The box's icon is a Static control too, so the type bits of the style are what tell it from
    // the message.
    if (class_name_of(child) == L"Static" && IsWindowVisible(child) &&
        (style_of(child) & SS_TYPEMASK) != SS_ICON) {
      return text_of(child);
    }
  }
  return {};
}

HWND focus_in_thread_of(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // Focus is kept per input queue, and GetFocus would see only the calling thread's; this asks
  // about the thread that owns the window.
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

Selection selection_of(HWND edit) {
  // EM_GETSEL packs the start into the low word and the end into the high word: 0x00040002 is a
  // selection from 2 to 4. A timeout gives 0, which reads like a caret at the start.
  const auto packed = static_cast<DWORD>(send_bounded(edit, EM_GETSEL));
  return Selection{LOWORD(packed), HIWORD(packed)};
}

LRESULT send_bounded(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT timeout_ms) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wparam, lparam, SMTO_ABORTIFHUNG, timeout_ms,
                           &result)) {
    // The caller cannot tell this 0 from a window that really answered 0.
    return 0;
  }
  return static_cast<LRESULT>(result);
}

}  // namespace e2e
