#pragma once

#include <windows.h>

namespace platform {

// A colour as forms describe it: either an RGB value or one of the system's
// colours, which follow the user's colour scheme.
class TColor {
 public:
  static constexpr TColor System(int index) { return TColor(true, static_cast<DWORD>(index)); }
  static constexpr TColor Rgb(BYTE r, BYTE g, BYTE b) { return TColor(false, RGB(r, g, b)); }

  COLORREF ToColorRef() const { return system_ ? GetSysColor(static_cast<int>(value_)) : value_; }
  constexpr bool IsSystem() const { return system_; }
  // The system's own brush of a system colour; it is never deleted.
  HBRUSH SystemBrush() const { return GetSysColorBrush(static_cast<int>(value_)); }

 private:
  constexpr TColor(bool system, DWORD value) : system_(system), value_(value) {}
  bool system_;
  DWORD value_;
};

inline constexpr TColor clBtnFace = TColor::System(COLOR_BTNFACE);
inline constexpr TColor clWindowText = TColor::System(COLOR_WINDOWTEXT);
inline constexpr TColor clBlue = TColor::Rgb(0, 0, 255);

}  // namespace platform
