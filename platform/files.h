#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Whether a file (hidden and system files included, but not a directory) is
// at `path` (UTF-8). A name with the wildcards '*' or '?' names no single
// file: false.
bool FileExists(const std::string& path);

// The full path of the running program in UTF-8, however long and whatever
// letters its folders have. Throws platform::Exception if the system cannot
// tell it. The search for a buffer that holds the path starts at
// `firstBufferSize` characters (at least 1, at most one more than the longest
// path); only tests pass anything but the default, to see the buffer grow.
std::string ExecutablePath(std::size_t firstBufferSize = 260);

}  // namespace platform
