#pragma once

#include <cstddef>
#include <string>

#include "platform/exception.h"

namespace platform {

// A settings file could not be written; the message names the file
// ("Unable to write to C:\Tools\Wexmor.ini").
class EIniFileException : public Exception {
 public:
  using Exception::Exception;
};

// A settings file in the Windows ANSI code page, read and written through the
// system's profile functions, which keep every other section and key intact.
// Made for one load or one save and released at the end of it: the destructor
// flushes the system's cached copy, so the file on disk is complete and the
// next object reads it afresh.
//
// `fileName` should be a full path: the system looks for a bare file name in
// the Windows directory. An empty file name, or a null section or key (which
// would make the profile functions list or delete whole sections), reads as
// the default and fails to write.
class TIniFile {
 public:
  explicit TIniFile(std::string fileName);
  ~TIniFile();

  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  const std::string& FileName() const { return fileName_; }

  // The value of `key` in `section` as read by ReadProfileInteger;
  // `defaultValue` if the file, section or key is missing or the value is not
  // an integer.
  int ReadInteger(const char* section, const char* key, int defaultValue) const;

  // Sets `key` in `section` to `value` in plain decimal, creating the file,
  // section or key as needed. Throws EIniFileException if that fails.
  void WriteInteger(const char* section, const char* key, int value);

 private:
  std::string fileName_;
};

// Whether a file (hidden and system files included, but not a directory) is
// at `path`. A name with the wildcards '*' or '?' names no single file: false.
bool FileExists(const std::string& path);

// The full path of the running program, however long. Throws
// platform::Exception if the system cannot tell it. The search for a buffer
// that holds the path starts at `firstBufferSize` characters (at least 1, at
// most one more than the longest path); only tests pass anything but the
// default, to see the buffer grow.
std::string ExecutablePath(std::size_t firstBufferSize = 260);

}  // namespace platform
