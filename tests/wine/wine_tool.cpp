// Small Win32 helper for the shell scripts that drive Wexmor.exe under Wine
// (scripts/screenshot, scripts/headless-demo).
//
//   wine-tool wait-window CLASS [TIMEOUT_MS]  prints the window's outer rect
//                                             "LEFT TOP WIDTH HEIGHT" once a
//                                             window of that class is visible
//   wine-tool press-enter CLASS               Enter to that window
//   wine-tool clipboard [TIMEOUT_MS]          prints the CF_TEXT on the
//                                             clipboard once it is not empty
//   wine-tool clear-clipboard
//   wine-tool close CLASS                     WM_CLOSE to that window
//
// Exit status: 0 done, 1 timed out or failed, 2 bad arguments.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/bounded_wait.h"
#include "tests/support/clipboard_access.h"
#include "tests/support/user_input.h"

namespace {

using e2e::wait_until;

// The first visible top-level window of the class. Another program's hidden
// window of the same class (a test's form that is never shown) may come
// first, so every one is looked at.
HWND visible_window(const char* class_name) {
  for (HWND window = FindWindowExA(nullptr, nullptr, class_name, nullptr); window != nullptr;
       window = FindWindowExA(nullptr, window, class_name, nullptr)) {
    if (IsWindowVisible(window)) return window;
  }
  return nullptr;
}

DWORD timeout_argument(int argc, char** argv, int index) {
  if (argc <= index) return 10000;
  return static_cast<DWORD>(std::strtoul(argv[index], nullptr, 10));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string command = argv[1];
  if (command == "wait-window" && argc >= 3) {
    HWND window = nullptr;
    if (!wait_until([&] { return (window = visible_window(argv[2])) != nullptr; },
                    timeout_argument(argc, argv, 3))) {
      std::fprintf(stderr, "wine-tool: no visible %s window\n", argv[2]);
      return 1;
    }
    RECT rect{};
    GetWindowRect(window, &rect);
    std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top);
    return 0;
  }
  if (command == "press-enter" && argc >= 3) {
    HWND window = visible_window(argv[2]);
    if (window == nullptr || !e2e::bring_to_foreground(window)) return 1;
    e2e::press_key(VK_RETURN);
    return 0;
  }
  if (command == "clipboard") {
    // Any text is a change from none.
    const std::optional<std::string> text =
        e2e::wait_for_clipboard_change("", timeout_argument(argc, argv, 2));
    if (!text) {
      std::fprintf(stderr, "wine-tool: the clipboard stayed empty\n");
      return 1;
    }
    std::printf("%s\n", text->c_str());
    return 0;
  }
  if (command == "clear-clipboard") {
    if (!OpenClipboard(nullptr)) return 1;
    EmptyClipboard();
    CloseClipboard();
    return 0;
  }
  if (command == "close" && argc >= 3) {
    HWND window = visible_window(argv[2]);
    if (window == nullptr) return 1;
    PostMessageA(window, WM_CLOSE, 0, 0);
    return 0;
  }
  return 2;
}
