#include "platform/win32_error.h"

#include <windows.h>

#include <string>

#include "platform/exception.h"

namespace platform {

void RaiseLastWin32Error(const char* function) {
  const DWORD code = GetLastError();
  char buffer[512] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, buffer, sizeof buffer, nullptr);
  std::string reason(buffer, length);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                             reason.back() == ' ' || reason.back() == '.')) {
    reason.pop_back();
  }
  std::string message = std::string(function) + " failed (error " + std::to_string(code) + ")";
  if (!reason.empty()) message += ": " + reason;
  throw Exception(message);
}

}  // namespace platform
