#pragma once

// Where on the attached monitors a window can be seen.

namespace platform {

// A window's outer top-left corner in screen pixels.
struct TPlace {
  int left;
  int top;
  bool operator==(const TPlace&) const = default;
};

// Where a window `width` x `height` pixels that is asked for at `asked` goes
// so that the user can see it. If any of it would show on a monitor there,
// even a sliver, or on a monitor left of or above the main one, it goes to
// `asked` itself. If none would (its monitor is no longer attached), it goes
// to the place nearest to `asked` inside the nearest monitor's work area
// where all of it shows.
TPlace PlaceInView(TPlace asked, int width, int height);

}  // namespace platform
