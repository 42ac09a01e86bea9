#pragma once

#include <windows.h>

namespace platform {

// Runs `measure(dc)` with `font` selected into the DC of `window` (of the
// screen where it is null) and answers what it answers: whether it measured.
// Each call fails where the one before did (no DC, no font selected), and
// the measure says so; putting the font back and the DC away can't fail.
template <class Measure>
bool MeasureInFont(HWND window, HFONT font, Measure measure) {
  HDC dc = GetDC(window);
  const HGDIOBJ old = SelectObject(dc, font);
  const bool measured = measure(dc);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return measured;
}

}  // namespace platform
