#pragma once

// Bringing a window into a monitor's work area, one axis at a time: plain
// arithmetic on screen pixels, with no Windows in it.

namespace platform {

// The far edge of a span `length` pixels long from `start`, held within int:
// a stored place may be any int, however far off the screen.
int SpanEnd(int start, int length);

// The start nearest to `start` at which a span `length` pixels long lies
// wholly inside the area from `areaStart` up to `areaEnd` (exclusive). A span
// longer than the area starts where the area does, so that a window's caption
// and left edge are the part that shows.
int FitSpan(int start, int length, int areaStart, int areaEnd);

}  // namespace platform
