// The driver's side of the clipboard: put a sentinel there, read what the
// program copied, and hold the clipboard open as "another process".
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace e2e {

// Replaces the clipboard with CF_TEXT `text`; false if it could not be opened
// within a few seconds.
bool put_clipboard_text(const std::string& text);

// The same with CF_UNICODETEXT, as a program copies text beyond ASCII.
bool put_clipboard_unicode_text(const std::wstring& text);

// The CF_TEXT on the clipboard; nothing if it holds no text or could not be
// opened within a few seconds.
std::optional<std::string> clipboard_text();

// Waits until the clipboard holds text other than `old_text` and returns it,
// or nothing if it still holds `old_text` after `timeout_ms`. It opens the
// clipboard only after a change, so that the wait never holds the clipboard
// against a program that is about to copy.
std::optional<std::string> wait_for_clipboard_change(const std::string& old_text,
                                                     DWORD timeout_ms = 5000);

// Keeps the clipboard open for as long as it lives.
class ClipboardHold {
 public:
  ClipboardHold();
  ~ClipboardHold();
  ClipboardHold(const ClipboardHold&) = delete;
  ClipboardHold& operator=(const ClipboardHold&) = delete;
  bool held() const { return held_; }
  void release();

 private:
  bool held_ = false;
};

}  // namespace e2e
