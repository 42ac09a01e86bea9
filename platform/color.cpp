#include "platform/color.h"

namespace platform {

namespace {

// A failed question counts as "off": the colour must still paint, and the
// colour itself is what the form was designed with. An error box at every
// paint would not make the text any easier to read.
bool HighContrastOn() {
  HIGHCONTRASTW highContrast{};
  highContrast.cbSize = sizeof highContrast;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, static_cast<UINT>(sizeof highContrast),
                               &highContrast, 0) &&
         (highContrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

}  // namespace

COLORREF TColor::ToColorRef() const {
  if (standIn_ != kNoStandIn && HighContrastOn()) return GetSysColor(standIn_);
  return system_ ? GetSysColor(static_cast<int>(value_)) : value_;
}

HBRUSH TColor::SystemBrush() const {
  if (standIn_ != kNoStandIn && HighContrastOn()) return GetSysColorBrush(standIn_);
  return system_ ? GetSysColorBrush(static_cast<int>(value_)) : nullptr;
}

}  // namespace platform
