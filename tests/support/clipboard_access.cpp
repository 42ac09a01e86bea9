#include "tests/support/clipboard_access.h"

#include <cstring>

#include "tests/support/bounded_wait.h"

namespace e2e {
namespace {

// The program may hold the clipboard for a moment while it copies.
bool open_clipboard_bounded() {
  return wait_until([] { return OpenClipboard(nullptr) != FALSE; }, 3000);
}

// The system's count of clipboard changes after the driver's own last one.
DWORD own_change = 0;

// Replaces the clipboard with `size` bytes at `data` in `format`.
bool put_clipboard(UINT format, const void* data, std::size_t size) {
  if (!open_clipboard_bounded()) return false;
  bool done = false;
  if (EmptyClipboard()) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (memory != nullptr) {
      if (void* bytes = GlobalLock(memory)) {
        std::memcpy(bytes, data, size);
        GlobalUnlock(memory);
        done = SetClipboardData(format, memory) != nullptr;
      }
      if (!done) GlobalFree(memory);
    }
  }
  CloseClipboard();
  own_change = GetClipboardSequenceNumber();
  return done;
}

}  // namespace

bool put_clipboard_text(const std::string& text) {
  return put_clipboard(CF_TEXT, text.c_str(), text.size() + 1);
}

bool put_clipboard_unicode_text(const std::wstring& text) {
  return put_clipboard(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

std::optional<std::string> clipboard_text() {
  if (!open_clipboard_bounded()) return std::nullopt;
  std::optional<std::string> text;
  if (HANDLE memory = GetClipboardData(CF_TEXT)) {
    if (const auto* bytes = static_cast<const char*>(GlobalLock(memory))) {
      text = std::string(bytes, strnlen(bytes, GlobalSize(memory)));
      GlobalUnlock(memory);
    }
  }
  CloseClipboard();
  return text;
}

std::optional<std::string> wait_for_clipboard_change(const std::string& old_text,
                                                     DWORD timeout_ms) {
  // Looking opens the clipboard, and the program, which tries to open it
  // once, would then find it held and show its error box. So the clipboard
  // is opened only once the system counts a change since the driver's own.
  DWORD seen = own_change;
  std::optional<std::string> now;
  const bool changed = wait_until(
      [&] {
        const DWORD change = GetClipboardSequenceNumber();
        if (change == seen && seen != 0) return false;
        seen = change;
        now = clipboard_text();
        return now.has_value() && *now != old_text;
      },
      timeout_ms);
  if (!changed) return std::nullopt;
  return now;
}

std::vector<UINT> clipboard_formats() {
  std::vector<UINT> formats;
  if (!open_clipboard_bounded()) return formats;
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
    formats.push_back(format);
  }
  CloseClipboard();
  return formats;
}

ClipboardChanges::ClipboardChanges() {
  static const wchar_t kClass[] = L"e2e clipboard listener";
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = &ClipboardChanges::procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = kClass;
  RegisterClassW(&window_class);  // fails harmlessly once it is registered
  window_ = CreateWindowExW(0, kClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  if (window_ == nullptr) return;
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  listening_ = AddClipboardFormatListener(window_) != FALSE;
}

ClipboardChanges::~ClipboardChanges() {
  if (window_ == nullptr) return;
  if (listening_) RemoveClipboardFormatListener(window_);
  DestroyWindow(window_);
}

int ClipboardChanges::take() {
  MSG message;
  while (window_ != nullptr && PeekMessageW(&message, window_, 0, 0, PM_REMOVE)) {
    DispatchMessageW(&message);
  }
  const int changes = count_;
  count_ = 0;
  return changes;
}

LRESULT CALLBACK ClipboardChanges::procedure(HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
  if (message == WM_CLIPBOARDUPDATE) {
    if (auto* self =
            reinterpret_cast<ClipboardChanges*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
      ++self->count_;
    }
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

ClipboardHold::ClipboardHold() { held_ = open_clipboard_bounded(); }

ClipboardHold::~ClipboardHold() { release(); }

void ClipboardHold::release() {
  if (held_) CloseClipboard();
  held_ = false;
}

}  // namespace e2e
