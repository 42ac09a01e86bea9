#include "platform/files.h"

#include <windows.h>

#include "platform/exception.h"
#include "platform/wide_text.h"

namespace platform {

FileExistence FileExists(const std::string& path) {
  // Only the file's own name: the folders before it can't match other
  // folders, and the "?" of a "\\?\" or "\\?\UNC\" prefix is no wildcard.
  const std::size_t slash = path.find_last_of('\\');
  const std::string_view name = slash == std::string::npos
                                    ? std::string_view(path)
                                    : std::string_view(path).substr(slash + 1);
  if (IsPattern(name)) return FileExistence::kUnknown;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(Wide(path).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileExistence::kAbsent
                                                                          : FileExistence::kUnknown;
  }
  FindClose(search);
  return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileExistence::kAbsent
                                                                  : FileExistence::kExists;
}

std::string ExecutablePath() {
  // The call cuts the path to fit the buffer and says so only by filling it
  // to the last unit, so grow the buffer until the path fits with room over.
  constexpr std::size_t kLongestPath = 32767;
  std::wstring path;
  for (std::size_t size = MAX_PATH; size <= 2 * kLongestPath; size *= 2) {
    path.resize(size);
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(size));
    if (length == 0) break;
    if (length < size) {
      path.resize(length);
      return Utf8(path);
    }
  }
  throw Exception("Unable to find the path of the program");
}

}  // namespace platform
