/*
 * Looks up a locale's decimal separator and hands it to the number formatter as a plain value, so
 * no global setting is involved.
 */
#include "platform/format_settings.h"

#include <windows.h>

#include "locator/number_text.h"

namespace platform {

TFormatSettings TFormatSettings::Create(unsigned long locale) {
  TFormatSettings settings;
  char separator[8] = {};
  const LCID lcid = locale == 0 ? LOCALE_USER_DEFAULT : static_cast<LCID>(locale);
  // The length includes the closing null: 1 means an empty separator, 0 a failure, and both keep
  // the '.'.
  if (GetLocaleInfoA(lcid, LOCALE_SDECIMAL, separator, sizeof separator) > 1) {
    settings.DecimalSeparator = separator[0];
  }
  return settings;
}

std::string FloatToStr(double value, const TFormatSettings& settings) {
  return locator::FormatGeneral(value, 15, settings.DecimalSeparator);
}

}  // namespace platform
