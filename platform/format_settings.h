#pragma once

#include <string>

namespace platform {

// Number-format settings. The general number format reads nothing but the
// decimal separator.
struct TFormatSettings {
  char DecimalSeparator = '.';

  // The settings of a Windows locale; 0 stands for the user's default.
  static TFormatSettings Create(unsigned long locale);
};

// The general format with 15 significant digits.
std::string FloatToStr(double value, const TFormatSettings& settings);

}  // namespace platform
