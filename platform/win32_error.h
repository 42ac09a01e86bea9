#pragma once

namespace platform {

// Raises a platform::Exception naming the failed call and the system's own
// description of GetLastError(). For failures that only a broken system
// produces; errors the user can meet have messages of their own.
[[noreturn]] void RaiseLastWin32Error(const char* function);

}  // namespace platform
