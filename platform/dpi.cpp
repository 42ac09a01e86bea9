#include "platform/dpi.h"

#include "platform/system_library.h"
#include "platform/win32_error.h"

namespace platform {

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int type, UINT* x, UINT* y);
constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI: what the program is meant to scale by

// Windows 10 from 1607 on: the DPI of the window itself.
int DpiOfWindowItself(HWND window) {
  const HMODULE user = GetModuleHandleW(L"user32.dll");  // imported, so always loaded
  const auto getDpiForWindow = LookUpFunction<GetDpiForWindowFunction>(user, "GetDpiForWindow");
  return getDpiForWindow ? static_cast<int>(getDpiForWindow(window)) : 0;
}

// Windows 8.1 on: the DPI of the monitor the window is on most. shcore is
// loaded only on a Windows where the window can't say, and stays loaded.
int DpiOfWindowsMonitor(HWND window) {
  const auto getDpiForMonitor = LookUpFunction<GetDpiForMonitorFunction>(
      LoadSystemLibrary(L"shcore.dll"), "GetDpiForMonitor");
  if (!getDpiForMonitor) return 0;
  UINT x = 0;
  UINT y = 0;
  const HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
  if (FAILED(getDpiForMonitor(monitor, kEffectiveDpi, &x, &y))) return 0;
  return static_cast<int>(y);
}

}  // namespace

int SystemPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  const int pixelsPerInch = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);  // the screen's DC goes back without fail
  // GetDeviceCaps sets no error code of its own: a screen's DC that answers
  // nothing is the system's failure, as GetDC's is.
  if (pixelsPerInch <= 0) RaiseLastWin32Error("GetDeviceCaps");
  return pixelsPerInch;
}

// Each way answers 0 where it can't tell, and the next is asked.
int WindowPixelsPerInch(HWND window) {
  if (const int dpi = DpiOfWindowItself(window)) return dpi;
  if (const int dpi = DpiOfWindowsMonitor(window)) return dpi;
  return SystemPixelsPerInch();
}

}  // namespace platform
