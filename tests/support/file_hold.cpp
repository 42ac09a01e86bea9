/*
 * Opens an existing file with the share mode asked for and keeps the handle until the destructor
 * or a sleeping thread closes it. That thread reads the object through a bare pointer, so the
 * destructor waits for it before the members go.
 */
#include "tests/support/file_hold.h"

namespace e2e {

ExclusiveHold::ExclusiveHold(const std::filesystem::path& path, DWORD release_after_ms,
                             DWORD share_mode)
    : file_(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, share_mode, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)),
      opened_(file_ != INVALID_HANDLE_VALUE),
      release_after_ms_(release_after_ms) {
  if (opened_ && release_after_ms != INFINITE) {
    releaser_ = CreateThread(nullptr, 0, &ExclusiveHold::release_later, this, 0, nullptr);
  }
}

ExclusiveHold::~ExclusiveHold() {
  if (releaser_ != nullptr) {
    wait_for_release();
    CloseHandle(releaser_);
  } else if (opened_) {
    // Reached too when CreateThread failed: the hold then lasts as long as the object.
    CloseHandle(file_);
  }
}

void ExclusiveHold::wait_for_release() {
  if (releaser_ == nullptr) return;
  WaitForSingleObject(releaser_, INFINITE);
}

// The file is closed here and nowhere else once a timed release is set.
DWORD WINAPI ExclusiveHold::release_later(void* self) {
  const auto* hold = static_cast<const ExclusiveHold*>(self);
  Sleep(hold->release_after_ms_);
  CloseHandle(hold->file_);
  return 0;
}

}  // namespace e2e
