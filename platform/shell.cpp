#include "platform/shell.h"

#include "platform/system_library.h"

namespace platform {
namespace {

using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

}  // namespace

void ShellOpen(HWND owner, const char* document) noexcept {
  const HMODULE shell = LoadSystemLibrary(L"shell32.dll");
  if (!shell) return;
  const auto shellExecute = LookUpFunction<ShellExecuteFunction>(shell, "ShellExecuteA");
  if (!shellExecute) {
    FreeLibrary(shell);
    return;
  }
  // The 8-bit call, not through the converter: the verb is ASCII, and so is
  // every document the program opens (the home page's address); the handler
  // that the shell starts gets them as they are. Both empty strings, not
  // absent: no parameters, no working folder of our choosing.
  shellExecute(owner, "Open", document, "", "", SW_SHOW);
  // shell32 stays loaded: the shell may go on working in the process after
  // the call returns, and the next call finds it at hand.
}

}  // namespace platform
