#pragma once

#include <windows.h>

namespace platform {

// A colour as forms describe it: either an RGB value or one of the system's
// colours, which follow the user's colour scheme.
//
// A colour may also name the system colour that takes its place while high
// contrast is on: a user who chose a high-contrast scheme can read only the
// colours of that scheme, and a fixed colour can be nearly invisible on it.
class TColor {
 public:
  static constexpr TColor System(int index) {
    return TColor(true, static_cast<DWORD>(index), kNoStandIn);
  }
  static constexpr TColor Rgb(BYTE r, BYTE g, BYTE b) {
    return TColor(false, RGB(r, g, b), kNoStandIn);
  }

  // This colour, and the system colour `systemIndex` (COLOR_...) in its place
  // while high contrast is on.
  constexpr TColor UnderHighContrast(int systemIndex) const {
    return TColor(system_, value_, systemIndex);
  }

  // The colour to paint with now. High contrast is asked about at each call,
  // so what is painted with it follows a switch while the program runs; a
  // brush made from it once keeps the colour of that moment.
  COLORREF ToColorRef() const;
  constexpr bool IsSystem() const { return system_; }
  // The system's own brush of a system colour; it is never deleted.
  HBRUSH SystemBrush() const { return GetSysColorBrush(static_cast<int>(value_)); }

 private:
  static constexpr int kNoStandIn = -1;
  constexpr TColor(bool system, DWORD value, int standIn)
      : system_(system), value_(value), standIn_(standIn) {}
  bool system_;
  DWORD value_;
  int standIn_;  // a system colour's index, or kNoStandIn
};

inline constexpr TColor clBtnFace = TColor::System(COLOR_BTNFACE);
inline constexpr TColor clWindowText = TColor::System(COLOR_WINDOWTEXT);
inline constexpr TColor clBlue = TColor::Rgb(0, 0, 255);

}  // namespace platform
