// Another program's hold on a file, as backup, antivirus and sync tools take
// one: the file opened without sharing, so no one else can open it, or
// sharing it for reading only, so no one can write it.
#pragma once

#include <windows.h>

#include <filesystem>

namespace e2e {

class ExclusiveHold {
 public:
  // Holds `path` until the object goes, or until `release_after_ms` have
  // passed (the release then comes from a thread of its own, so the test can
  // go on meanwhile; the object waits for it when it goes). `share_mode` is
  // 0 or FILE_SHARE_READ.
  explicit ExclusiveHold(const std::filesystem::path& path, DWORD release_after_ms = INFINITE,
                         DWORD share_mode = 0);
  ~ExclusiveHold();
  ExclusiveHold(const ExclusiveHold&) = delete;
  ExclusiveHold& operator=(const ExclusiveHold&) = delete;

  // False if the file could not be opened that way (someone else has it).
  bool held() const { return opened_; }
  // Waits for the timed release, if there is one.
  void wait_for_release();

 private:
  static DWORD WINAPI release_later(void* self);

  HANDLE file_ = INVALID_HANDLE_VALUE;
  bool opened_ = false;
  DWORD release_after_ms_;
  HANDLE releaser_ = nullptr;
};

}  // namespace e2e
