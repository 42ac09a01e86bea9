/*
 * Derives the settings path with one backward search for a dot or separator.
 */
#include "platform/text/settings_path.h"

namespace platform {

std::string SettingsFilePath(std::string_view executablePath) {
  constexpr std::string_view kExtension = ".ini";
  const std::size_t last = executablePath.find_last_of(".\\:");
  std::string path(executablePath);
  // For C:\a.b\prog the last match is a backslash, so the folder's dot is left alone.
  if (last != std::string_view::npos && executablePath[last] == '.') {
    path.resize(last);
  }
  path += kExtension;
  return path;
}

}  // namespace platform
