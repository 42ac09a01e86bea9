#pragma once

#include <windows.h>

#include <string_view>

namespace platform {

// The system clipboard, opened with a window of the program as its owner.
class TClipboard {
 public:
  explicit TClipboard(HWND owner) : owner_(owner) {}

  // Replaces the clipboard's content with `text` as the one format CF_TEXT
  // (8-bit text in the ANSI code page, with its terminating zero). Raises
  // "Cannot open clipboard" when another program holds the clipboard; the old
  // content then stays.
  void SetAsText(std::string_view text);

 private:
  HWND owner_;
};

}  // namespace platform
