#include "platform/clipboard.h"

#include <cstring>

#include "platform/exception.h"
#include "platform/win32_error.h"

namespace platform {

namespace {

// Keeps the clipboard open for one operation and closes it on every path.
class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner) {
    if (!OpenClipboard(owner)) throw Exception("Cannot open clipboard");
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  ~OpenedClipboard() { CloseClipboard(); }
};

}  // namespace

void TClipboard::SetAsText(std::string_view text) {
  // Prepare the data first, so that nothing is emptied when memory runs out.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (!memory) throw Exception("Out of memory for the clipboard");
  auto* bytes = static_cast<char*>(GlobalLock(memory));
  if (!bytes) {
    GlobalFree(memory);
    throw Exception("Out of memory for the clipboard");
  }
  std::memcpy(bytes, text.data(), text.size());
  bytes[text.size()] = '\0';
  GlobalUnlock(memory);

  try {
    OpenedClipboard clipboard(owner_);
    // Not emptied, the clipboard would keep the old text in its other formats
    // beside the new line, and what a program pastes would depend on which
    // format it asks for.
    if (!EmptyClipboard()) RaiseLastWin32Error("EmptyClipboard");
    // 8-bit text, not through the converter: the line is ASCII, and a map's
    // search box and every program that pastes it read CF_TEXT (Windows
    // offers the other text formats from it).
    if (!SetClipboardData(CF_TEXT, memory)) throw Exception("Cannot set clipboard data");
    // The clipboard owns the memory from here on.
  } catch (...) {
    GlobalFree(memory);
    throw;
  }
}

}  // namespace platform
