#pragma once

#include <windows.h>

namespace platform {

// The moment by which a wait ends, on the system's count of milliseconds
// since it started, which never goes back as the time of day can. Several
// waits for one job share one deadline, so that they never add up.
class Deadline {
 public:
  static Deadline In(DWORD ms) { return Deadline(GetTickCount64() + ms); }

  bool Passed() const { return GetTickCount64() >= at_; }
  // What is left of the wait: 0 once the deadline has passed.
  DWORD LeftMs() const {
    const ULONGLONG now = GetTickCount64();
    return now < at_ ? static_cast<DWORD>(at_ - now) : 0;
  }

 private:
  explicit Deadline(ULONGLONG at) : at_(at) {}

  ULONGLONG at_;
};

}  // namespace platform
