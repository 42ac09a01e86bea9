#include "platform/win32_error.h"

#include <windows.h>

#include <iterator>
#include <string_view>

#include "platform/exception.h"
#include "platform/text/stack_text.h"
#include "platform/wide_text.h"

namespace platform {

void RaiseLastWin32Error(const char* function) {
  const DWORD code = GetLastError();
  // The system's text is in the user's language: read as UTF-16, it arrives
  // whole, whatever the ANSI code page can write.
  wchar_t wideReason[512] = {};
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                code, 0, wideReason, std::size(wideReason), nullptr);
  while (length > 0 &&
         std::wstring_view(L"\r\n .").find(wideReason[length - 1]) != std::wstring_view::npos) {
    --length;
  }
  // Three bytes of UTF-8 at most for each unit, and room for the rest: the
  // message is never cut for a function of the program's.
  char reason[3 * std::size(wideReason)];
  Utf8Into(std::wstring_view(wideReason, length), reason);
  StackText<sizeof reason + 128> message;
  message.Append(function);
  message.Append(" failed (error ");
  message.AppendDecimal(code);
  message.Append(")");
  if (length > 0) {
    message.Append(": ");
    message.Append(reason);
  }
  throw Exception(message.c_str());
}

}  // namespace platform
