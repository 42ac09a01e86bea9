#pragma once

#include <windows.h>

namespace platform {

// The dots per inch that the system's screen has for the program: the DPI
// the desktop had at sign-in, which Windows 7 and 8 draw every monitor at.
int SystemPixelsPerInch();

// The dots per inch that `window` (a top-level window) is shown at: the
// DPI of its monitor where Windows has one for each (10, and 8.1 through
// shcore), else the system's. The functions of the later Windows are
// looked up here, so the program still starts on Windows 7.
int WindowPixelsPerInch(HWND window);

}  // namespace platform
