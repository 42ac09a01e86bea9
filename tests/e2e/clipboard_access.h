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

// Replaces the clipboard with CF_UNICODETEXT `text`, as a program that works
// in UTF-16 copies it (the system offers it as CF_TEXT too); false as above.
bool put_clipboard_unicode(const std::wstring& text);

// The CF_TEXT on the clipboard; nothing if it holds no text or could not be
// opened within a few seconds.
std::optional<std::string> clipboard_text();

// Waits until the clipboard holds text other than `old_text` and returns it,
// or nothing if it still holds `old_text` after `timeout_ms`.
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
