#include "platform/monitors.h"

#include <algorithm>

#include "platform/text/span_fit.h"
#include "platform/win32_error.h"

namespace platform {

TPlace PlaceInView(TPlace asked, const RECT& outer, POINT client) {
  const int width = static_cast<int>(outer.right - outer.left);
  const int height = static_cast<int>(outer.bottom - outer.top);
  // The caption lies between the frame's top edge and the client area; the
  // frame is as thick above it and beside it as left of the client area.
  const int frame = static_cast<int>(client.x - outer.left);
  const int caption = std::max(1, static_cast<int>(client.y - outer.top) - frame);
  // The close box, at the caption's right end, is about as wide as the
  // caption is tall; a press on it drags nothing. The rest is the grip,
  // moved to the place asked for by the system's arithmetic: a place so far
  // off that it wraps round gives an empty grip or one far from every
  // monitor, so it is never taken for one in view.
  RECT grip{frame, frame, width - frame - caption, frame + caption};
  OffsetRect(&grip, asked.left, asked.top);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  RECT shown{};
  // The monitor that holds the most of the grip is the one to ask. (A window
  // too narrow for a grip as long as its caption is tall is never in reach
  // where it is stored, and opens wholly in view.)
  if (const HMONITOR monitor = MonitorFromRect(&grip, MONITOR_DEFAULTTONULL);
      monitor && GetMonitorInfoW(monitor, &info) && IntersectRect(&shown, &grip, &info.rcWork) &&
      shown.right - shown.left >= caption && shown.bottom - shown.top >= caption) {
    return asked;
  }

  const RECT placed{asked.left, asked.top, SpanEnd(asked.left, width), SpanEnd(asked.top, height)};
  if (!GetMonitorInfoW(MonitorFromRect(&placed, MONITOR_DEFAULTTONEAREST), &info)) {
    RaiseLastWin32Error("GetMonitorInfo");
  }
  // The work area leaves out the taskbar and the bars docked beside it.
  const RECT& area = info.rcWork;
  return {FitSpan(asked.left, width, area.left, area.right),
          FitSpan(asked.top, height, area.top, area.bottom)};
}

}  // namespace platform
