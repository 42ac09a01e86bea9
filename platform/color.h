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

  // The colour to paint with now, text and background alike. High contrast
  // is asked about at each call, so what is painted with it follows a switch
  // while the program runs; a brush made from it once keeps the colour of
  // that moment.
  COLORREF ToColorRef() const;
  constexpr bool IsSystem() const { return system_; }
  // An RGB colour's own value, whatever high contrast says: for a brush of
  // its own, used while SystemBrush() has none.
  constexpr COLORREF RgbValue() const { return value_; }
  // The system's own brush to paint with now (it is never deleted): a system
  // colour's, or the stand-in's while high contrast is on; nullptr for an
  // RGB colour that paints as it is.
  HBRUSH SystemBrush() const;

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
