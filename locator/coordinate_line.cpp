/*
 * Formats both numbers into one stack buffer, each write continuing where the last ended.
 */
#include "locator/coordinate_line.h"

#include "locator/number_text.h"

namespace locator {

std::string CoordinateLine(double latitude, double longitude) {
  constexpr int kDigits = 15;
  // The extra 2 hold the comma and space.
  char buffer[2 * kMaxGeneralLength + 2];
  char* end = WriteGeneral(buffer, latitude, kDigits, '.');
  *end++ = ',';
  *end++ = ' ';
  end = WriteGeneral(end, longitude, kDigits, '.');
  return std::string(buffer, end);
}

}  // namespace locator
