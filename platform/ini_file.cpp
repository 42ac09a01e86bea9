#include "platform/ini_file.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "platform/profile_integer.h"

namespace platform {

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

TIniFile::~TIniFile() {
  // All three null: write the cached copy of this file to disk and drop it.
  // Nothing useful can be done if that fails, least of all in a destructor.
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, fileName_.c_str());
}

int TIniFile::ReadInteger(const char* section, const char* key, int defaultValue) const {
  if (section == nullptr || key == nullptr || fileName_.empty()) return defaultValue;
  char buffer[kMaxProfileValueLength + 1];
  const DWORD length =
      GetPrivateProfileStringA(section, key, "", buffer, sizeof buffer, fileName_.c_str());
  const std::size_t read = std::min<std::size_t>(length, kMaxProfileValueLength);
  return ReadProfileInteger(std::string_view(buffer, read), defaultValue);
}

void TIniFile::WriteInteger(const char* section, const char* key, int value) {
  const std::string text = ProfileIntegerText(value);
  if (section == nullptr || key == nullptr || fileName_.empty() ||
      !WritePrivateProfileStringA(section, key, text.c_str(), fileName_.c_str())) {
    throw EIniFileException("Unable to write to " + fileName_);
  }
}

bool FileExists(const std::string& path) {
  if (path.find_first_of("*?") != std::string::npos) return false;
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string ExecutablePath(std::size_t firstBufferSize) {
  // The call cuts the path to fit the buffer and says so only by filling it
  // to the last byte, so grow the buffer until the path fits with room over.
  // Long paths run to 32767 UTF-16 units, at most two ANSI bytes each.
  constexpr std::size_t kLongestPath = 2 * 32767;
  std::string path;
  for (std::size_t size = std::clamp<std::size_t>(firstBufferSize, 1, kLongestPath + 1);
       size <= 2 * kLongestPath; size *= 2) {
    path.resize(size);
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(size));
    if (length == 0) break;
    if (length < size) {
      path.resize(length);
      return path;
    }
  }
  throw Exception("Unable to find the path of the program");
}

}  // namespace platform
