#include "platform/win32_error.h"

#include <windows.h>

#include <iterator>
#include <string>

#include "platform/exception.h"
#include "platform/wide_text.h"

namespace platform {

void RaiseLastWin32Error(const char* function) {
  const DWORD code = GetLastError();
  // The system's text is in the user's language: read as UTF-16, it arrives
  // whole, whatever the ANSI code page can write.
  wchar_t buffer[512] = {};
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, buffer, std::size(buffer), nullptr);
  std::string reason = Utf8(std::wstring_view(buffer, length));
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                             reason.back() == ' ' || reason.back() == '.')) {
    reason.pop_back();
  }
  std::string message = std::string(function) + " failed (error " + std::to_string(code) + ")";
  if (!reason.empty()) message += ": " + reason;
  throw Exception(message);
}

}  // namespace platform
