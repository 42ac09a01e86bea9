#pragma once

// Where on the attached monitors a window can be seen, and reached.

#include <windows.h>

namespace platform {

// A window's outer top-left corner in screen pixels.
struct TPlace {
  int left;
  int top;
  bool operator==(const TPlace&) const = default;
};

// Where a window goes when it is asked for at `asked`, so that the user can
// see it and take hold of it. It goes to `asked` itself if a piece of its
// caption there, left of its close box, as long as the caption is tall and
// the caption's whole height, lies inside one monitor's work area (clear of
// the taskbar): a piece the mouse can grab to drag the window, also on a
// monitor left of or above the main one. Otherwise (its monitor is no
// longer attached, or only a sliver would show, or only a row above the
// taskbar) it goes to the place nearest to `asked` inside the nearest
// monitor's work area where all of it shows.
//
// The window is measured as it is, at the resolution it has: its outer
// rectangle `outer` and its client area's top-left corner `client`, both in
// screen pixels, give its size, its frame and its caption.
TPlace PlaceInView(TPlace asked, const RECT& outer, POINT client);

}  // namespace platform
