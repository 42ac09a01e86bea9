#pragma once

#include <string>
#include <string_view>

namespace platform {

// What the system says about a file name.
enum class FileExistence {
  kExists,  // a file (hidden and system files included)
  kAbsent,  // no such file: nothing, or a directory, has the name
  kUnknown  // the system can't tell (a folder that can't be listed, a network
            // path gone for a moment, a name it refuses)
};

// Whether a file is at `path` (UTF-8). Only "file not found" and "path not
// found" make it absent: a file that exists must never be taken for a new
// one and written over. A file name (the part after the last '\') that is a
// pattern (see IsPattern) is not one file: unknown. The "\\?\" and
// "\\?\UNC\" prefixes of long paths are paths like any other.
FileExistence FileExists(const std::string& path);

// Whether a file name (the part of a path after the last '\') holds a
// wildcard ('*', '?' or the DOS forms '<', '>', '"'): the system's directory
// search would take it for a pattern and match other files.
template <class Char>
bool IsPattern(std::basic_string_view<Char> name) {
  for (const Char c : name) {
    if (c == '*' || c == '?' || c == '<' || c == '>' || c == '"') return true;
  }
  return false;
}

// The full path of the running program in UTF-8, however long and whatever
// letters its folders have. Throws platform::Exception if the system cannot
// tell it.
std::string ExecutablePath();

}  // namespace platform
