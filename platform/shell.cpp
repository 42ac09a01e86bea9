#include "platform/shell.h"

#include <algorithm>
#include <iterator>

namespace platform {
namespace {

using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

// shell32 from the system folder, never from the program's folder or the
// current one, where a stranger's copy could lie.
HMODULE LoadShell() {
  if (const HMODULE shell = LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    return shell;
  }
  // Windows 7 without update KB2533623 refuses the flag. There the full path
  // names the system's file, and LOAD_WITH_ALTERED_SEARCH_PATH has the
  // libraries it needs looked for beside it rather than beside the program.
  if (GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
  constexpr wchar_t kFileName[] = L"\\shell32.dll";
  wchar_t path[MAX_PATH];
  const UINT length = GetSystemDirectoryW(path, MAX_PATH);
  if (length == 0 || length > MAX_PATH - std::size(kFileName)) return nullptr;
  std::copy(std::begin(kFileName), std::end(kFileName), path + length);
  return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace

void ShellOpen(HWND owner, const char* document) noexcept {
  const HMODULE shell = LoadShell();
  if (!shell) return;
  const auto shellExecute = reinterpret_cast<ShellExecuteFunction>(
      reinterpret_cast<void*>(GetProcAddress(shell, "ShellExecuteA")));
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
