#include "platform/monitors.h"

#include <windows.h>

#include "platform/text/span_fit.h"
#include "platform/win32_error.h"

namespace platform {

TPlace PlaceInView(TPlace asked, int width, int height) {
  const RECT window{asked.left, asked.top, SpanEnd(asked.left, width), SpanEnd(asked.top, height)};
  if (MonitorFromRect(&window, MONITOR_DEFAULTTONULL)) return asked;
  MONITORINFO nearest{};
  nearest.cbSize = sizeof nearest;
  if (!GetMonitorInfoW(MonitorFromRect(&window, MONITOR_DEFAULTTONEAREST), &nearest)) {
    RaiseLastWin32Error("GetMonitorInfo");
  }
  // The work area leaves out the taskbar and the bars docked beside it.
  const RECT& area = nearest.rcWork;
  return {FitSpan(asked.left, width, area.left, area.right),
          FitSpan(asked.top, height, area.top, area.bottom)};
}

}  // namespace platform
