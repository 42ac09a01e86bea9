#include "platform/system_library.h"

#include <cwchar>

namespace platform {

HMODULE LoadSystemLibrary(const wchar_t* fileName) noexcept {
  if (const HMODULE library = LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    return library;
  }
  // Windows 7 without update KB2533623 refuses the flag. There the full path
  // names the system's file, and LOAD_WITH_ALTERED_SEARCH_PATH has the
  // libraries it needs looked for beside it rather than beside the program.
  if (GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
  wchar_t path[MAX_PATH];
  const UINT length = GetSystemDirectoryW(path, MAX_PATH);
  const std::size_t nameLength = std::wcslen(fileName);
  // The folder, a backslash, the name and its terminating zero.
  if (length == 0 || length + 1 + nameLength + 1 > MAX_PATH) return nullptr;
  path[length] = L'\\';
  std::wmemcpy(path + length + 1, fileName, nameLength + 1);
  return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace platform
