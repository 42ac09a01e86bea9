#pragma once

#include <string>

namespace locator {

// The clipboard line for a centre: latitude first, each in the general
// format with 15 significant digits and a '.' separator, e.g.
// "55.7270833333333, 12.4375".
std::string CoordinateLine(double latitude, double longitude);

}  // namespace locator
