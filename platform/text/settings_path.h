#pragma once

#include <string>
#include <string_view>

namespace platform {

// The settings file lives beside the program and shares its name:
// C:\Tools\Wexmor.exe keeps its settings in C:\Tools\Wexmor.ini.
//
// The extension is whatever follows the last '.' of the last path component,
// where components are separated by '\' and by every ':', not only a drive
// letter's. That extension (the dot included) is replaced by ".ini"; a path
// without one (no dot after the last '\' or ':') gets ".ini" appended. '/' is not a separator
// here: the system never reports one in the program's path. An empty path
// yields ".ini". Paths are UTF-8, whose letters beyond ASCII contain none of
// these three bytes, so a folder of any name is cut correctly.
std::string SettingsFilePath(std::string_view executablePath);

}  // namespace platform
