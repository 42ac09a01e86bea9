#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/deadline.h"

namespace platform {

// Orders the loads and saves of every copy of the program in the user's
// Windows session that uses one file: a named mutex, taken while the object
// lives. The profile functions read and rewrite the whole file for every key,
// so two copies saving at once could each write back a file without the
// other's keys, or a position made of half of each.
//
// The mutex is named after the file, not after how its path is spelt: its
// folder's volume serial number and file ID, and the file's own long name
// (the name as given while there is no such file). So
// copies meet whichever way they reached the folder: through a symbolic link
// or a junction, a subst or mapped drive letter, a UNC path or a drive
// letter (a server passes its own volume's serial number and IDs on), an
// 8.3 short name or the long one, any case, a relative or full path, with
// or without "\\?\". They can't meet through a hard link to the file itself:
// the file may not exist yet, so only its folder is asked, and the link's
// folder is another. Nor are copies in another logon session, or on another
// computer sharing the folder, ordered: a "Local\" mutex belongs to one
// session of one machine. The name's family is the program's own (see
// FileLockName), so that two programs' locks meet only where they mean to.
//
// A folder that can't be opened, or for which the system gives no ID that
// tells it from others (some network servers give 0), names the lock after
// the path's text instead: full, long form, upper case. Only copies that
// spell the folder alike up to those meet then.
//
// If the mutex can't be made or opened, or another holder keeps it past the
// deadline, the object goes on without it: Held() is false, and the holder
// of the object writes nothing (see TIniFile). A holder that ended without
// letting go leaves the mutex abandoned; it is then ours.
class FileLock {
 public:
  // Waits for the lock of `path` in the program's `family` of locks (UTF-8,
  // such as "Wexmor.Settings") until `deadline` at most. An empty path names
  // no file and takes no lock.
  FileLock(const std::wstring& path, std::string_view family, Deadline deadline);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool Held() const { return held_; }

  // The name of the mutex for `path` in `family` (see FileLockName).
  static std::wstring NameFor(const std::wstring& path, std::string_view family);

 private:
  HANDLE mutex_ = nullptr;
  bool held_ = false;
};

}  // namespace platform
