// The driver's side of the clipboard: put a sentinel there, read what the
// program copied, and hold the clipboard open as "another process".
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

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

// The clipboard's formats in the order the system lists them, those it
// derives included; empty if it could not be opened within a few seconds.
std::vector<UINT> clipboard_formats();

// Counts the clipboard's changes as the system reports them to a listener
// (WM_CLIPBOARDUPDATE): one for each write, however many formats it placed.
class ClipboardChanges {
 public:
  ClipboardChanges();
  ~ClipboardChanges();
  ClipboardChanges(const ClipboardChanges&) = delete;
  ClipboardChanges& operator=(const ClipboardChanges&) = delete;
  bool listening() const { return listening_; }
  // The changes reported since the last call. The system posts its reports
  // before the write that changed the clipboard returns.
  int take();

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  HWND window_ = nullptr;
  bool listening_ = false;
  int count_ = 0;
};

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
