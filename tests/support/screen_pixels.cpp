/*
 * Copies a rectangle of the screen into a bitmap in memory, and repeats that for a set of windows
 * until two looks agree. The source is the screen itself, so anything covering a window is read
 * along with it.
 */
#include "tests/support/screen_pixels.h"

#include <algorithm>

#include "tests/support/bounded_wait.h"

namespace e2e {

std::vector<DWORD> screen_pixels(const RECT& on_screen) {
  const int width = on_screen.right - on_screen.left;
  const int height = on_screen.bottom - on_screen.top;
  if (width <= 0 || height <= 0) return {};
  std::vector<DWORD> pixels;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  // The negative height puts the top row first, and 32-bit rows need no padding, so the pixels
  // form one run of width * height.
  info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap != nullptr) {
    const HGDIOBJ old = SelectObject(memory, bitmap);
    if (BitBlt(memory, 0, 0, width, height, screen, on_screen.left, on_screen.top, SRCCOPY)) {
      // GDI may batch its calls; the copy must be finished before the bits are read directly.
      GdiFlush();
      const auto* first = static_cast<const DWORD*>(bits);
      pixels.assign(first,
                    first + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

std::vector<std::vector<DWORD>> settled_pixels(const std::vector<HWND>& windows, void (*pump)()) {
  const auto look = [&] {
    if (pump != nullptr) pump();
    std::vector<std::vector<DWORD>> pixels;
    for (HWND window : windows) {
      RECT rect{};
      GetWindowRect(window, &rect);
      pixels.push_back(screen_pixels(rect));
    }
    return pixels;
  };
  std::vector<std::vector<DWORD>> last = look();
  // The result is dropped: if the time runs out, the last look is returned unsettled.
  wait_until([&] {
    Sleep(100);
    std::vector<std::vector<DWORD>> now = look();
    const bool settled = now == last;
    last = std::move(now);
    return settled;
  });
  return last;
}

bool shows_something(const std::vector<DWORD>& pixels) {
  return std::any_of(pixels.begin(), pixels.end(),
                     [&](DWORD pixel) { return pixel != pixels.front(); });
}

}  // namespace e2e
