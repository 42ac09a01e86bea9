#pragma once

#include <windows.h>

#include <string>

namespace platform {

// Orders the loads and saves of every process of the user's session that
// uses one file: a named mutex, taken while the object lives. The profile
// functions read and rewrite the whole file for every key, so two copies of
// the program saving at once could each write back a file without the
// other's keys, or a position made of half of each.
//
// Every spelling of the file's path meets at the same mutex: relative or
// full, an 8.3 short folder or the long one, any case.
//
// The lock is only ever a help: if the mutex can't be made or opened, or
// another holder keeps it past kWaitMs, the object goes on without it (Held()
// is false) rather than lose the user's save. A holder that ended without
// letting go leaves the mutex abandoned; it is then ours.
//
// A mutex is owned by a thread and counts its holds, so a lock that the same
// thread takes again while it holds one (the first-run save inside a load)
// is given at once; each object lets go of its own hold.
class FileLock {
 public:
  // An empty path names no file and takes no lock.
  explicit FileLock(const std::wstring& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool Held() const { return held_; }

  // The name of the mutex for `path` (see FileLockName).
  static std::wstring NameFor(const std::wstring& path);

  // Another copy holds the lock for one load or one save: milliseconds, or
  // up to TIniFile::kHeldFileWaitMs while it waits for a file that another
  // program holds. Longer than that, so that a copy gives up only on one that
  // hangs; short enough that a save at the end of a session, which may also
  // wait for a held file, is done before Windows ends the process.
  static constexpr DWORD kWaitMs = 3000;

 private:
  HANDLE mutex_ = nullptr;
  bool held_ = false;
};

}  // namespace platform
