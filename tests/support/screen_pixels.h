// What the screen shows, read back pixel by pixel, for tests that compare
// two windows as a user would see them.
#pragma once

#include <windows.h>

#include <vector>

namespace e2e {

// The pixels the screen shows in `on_screen` (screen coordinates), row by
// row, as 0x00RRGGBB; none if the screen could not be read.
std::vector<DWORD> screen_pixels(const RECT& on_screen);

// What the screen shows of each window once it has been painted: the same
// look twice in a row, a tenth of a second apart (bounded). `pump` hands
// the windows their messages meanwhile, where they belong to the caller.
std::vector<std::vector<DWORD>> settled_pixels(const std::vector<HWND>& windows,
                                               void (*pump)() = nullptr);

// Whether the pixels show anything: more than one colour.
bool shows_something(const std::vector<DWORD>& pixels);

}  // namespace e2e
