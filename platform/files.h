#pragma once

#include <string>

namespace platform {

// Whether a file (hidden and system files included, but not a directory) is
// at `path` (UTF-8). A name with the wildcards '*' or '?' names no single
// file: false.
bool FileExists(const std::string& path);

// The full path of the running program in UTF-8, however long and whatever
// letters its folders have. Throws platform::Exception if the system cannot
// tell it.
std::string ExecutablePath();

}  // namespace platform
