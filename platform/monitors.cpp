#include "platform/monitors.h"

#include <algorithm>

#include "platform/text/span_fit.h"
#include "platform/win32_error.h"

namespace platform {

namespace {

// The part of a window's caption the mouse can drag it by, at the place
// asked for, and how much of it a work area must hold.
struct Grip {
  int left;
  int top;
  int width;
  int height;       // all of its rows must show
  int widthNeeded;  // of its length
  bool held;
};

bool Holds(const RECT& area, const Grip& grip) {
  return OverlapLength(grip.left, grip.width, area.left, area.right) >= grip.widthNeeded &&
         OverlapLength(grip.top, grip.height, area.top, area.bottom) >= grip.height;
}

// Stops the enumeration at the first monitor whose work area holds the grip.
// A monitor whose information can't be had holds nothing.
BOOL CALLBACK FindHoldingMonitor(HMONITOR monitor, HDC /*dc*/, LPRECT /*bounds*/,
                                 LPARAM data) noexcept {
  auto& grip = *reinterpret_cast<Grip*>(data);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  grip.held = GetMonitorInfoW(monitor, &info) && Holds(info.rcWork, grip);
  return grip.held ? FALSE : TRUE;
}

}  // namespace

TPlace PlaceInView(HWND window, TPlace asked) {
  RECT outer{};
  RECT client{};
  POINT clientOrigin{0, 0};
  if (!GetWindowRect(window, &outer)) RaiseLastWin32Error("GetWindowRect");
  if (!GetClientRect(window, &client)) RaiseLastWin32Error("GetClientRect");
  if (!ClientToScreen(window, &clientOrigin)) RaiseLastWin32Error("ClientToScreen");
  const int width = static_cast<int>(outer.right - outer.left);
  const int height = static_cast<int>(outer.bottom - outer.top);
  // The caption lies between the frame's top edge, as thick as the frame
  // under the client area, and the client area; the frame beside it is as
  // thick as the one left of the client area.
  const int side = static_cast<int>(clientOrigin.x - outer.left);
  const int frame = static_cast<int>(outer.bottom - (clientOrigin.y + client.bottom));
  const int captionHeight = std::max(1, static_cast<int>(clientOrigin.y - outer.top) - frame);
  // The close box, at the caption's right end, is about as wide as the
  // caption is tall; a press on it drags nothing.
  const int gripLength = std::max(1, width - 2 * side - captionHeight);
  Grip grip{SpanEnd(asked.left, side),
            SpanEnd(asked.top, frame),
            gripLength,
            captionHeight,
            std::min(captionHeight, gripLength),
            false};
  // The enumeration ends early, with FALSE, once a monitor holds the grip.
  EnumDisplayMonitors(nullptr, nullptr, &FindHoldingMonitor, reinterpret_cast<LPARAM>(&grip));
  if (grip.held) return asked;

  const RECT placed{asked.left, asked.top, SpanEnd(asked.left, width), SpanEnd(asked.top, height)};
  MONITORINFO nearest{};
  nearest.cbSize = sizeof nearest;
  if (!GetMonitorInfoW(MonitorFromRect(&placed, MONITOR_DEFAULTTONEAREST), &nearest)) {
    RaiseLastWin32Error("GetMonitorInfo");
  }
  // The work area leaves out the taskbar and the bars docked beside it.
  const RECT& area = nearest.rcWork;
  return {FitSpan(asked.left, width, area.left, area.right),
          FitSpan(asked.top, height, area.top, area.bottom)};
}

}  // namespace platform
