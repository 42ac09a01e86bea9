#include "platform/shell.h"

#include <objbase.h>

#include <algorithm>
#include <cwchar>

namespace platform {
namespace {

using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
using CoInitializeExFunction = HRESULT(WINAPI*)(LPVOID, DWORD);
using CoUninitializeFunction = void(WINAPI*)();

// A library of the system's from the system folder, never from the program's
// folder or the current one, where a stranger's copy could lie.
HMODULE LoadSystemLibrary(const wchar_t* name) {
  if (const HMODULE library = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    return library;
  }
  // Windows 7 without update KB2533623 refuses the flag. There the full path
  // names the system's file, and LOAD_WITH_ALTERED_SEARCH_PATH has the
  // libraries it needs looked for beside it rather than beside the program.
  if (GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
  wchar_t path[MAX_PATH];
  const UINT length = GetSystemDirectoryW(path, MAX_PATH);
  const std::size_t nameLength = std::wcslen(name);
  if (length == 0 || length + 1 + nameLength >= MAX_PATH) return nullptr;
  path[length] = L'\\';
  std::copy(name, name + nameLength + 1, path + length + 1);
  return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

// A function of a library that may lack it, or null.
template <class Function>
Function LookUp(HMODULE library, const char* name) {
  if (!library) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

}  // namespace

// The libraries stay loaded once they are: the shell may go on working in
// the process after the call returns, and the next call finds them at hand.
void ShellOpen(HWND owner, const char* document) noexcept {
  const auto shellExecute =
      LookUp<ShellExecuteFunction>(LoadSystemLibrary(L"shell32.dll"), "ShellExecuteA");
  if (!shellExecute) return;
  const HMODULE com = LoadSystemLibrary(L"ole32.dll");
  const auto initialize = LookUp<CoInitializeExFunction>(com, "CoInitializeEx");
  const auto uninitialize = LookUp<CoUninitializeFunction>(com, "CoUninitialize");
  // What the shell starts may be a COM object, which needs COM on the
  // calling thread, in the apartment that the shell's documentation asks for.
  if (!initialize || !uninitialize ||
      FAILED(initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
    return;
  }
  // The 8-bit call, not through the converter: the verb is ASCII, and so is
  // every document the program opens (the home page's address); the handler
  // that the shell starts gets them as they are. Both empty strings, not
  // absent: no parameters, no working folder of our choosing.
  shellExecute(owner, "Open", document, "", "", SW_SHOW);
  uninitialize();
}

}  // namespace platform
