#pragma once

#include <string_view>

namespace locator {

// Both functions look only at the first 8 characters of the text; the length
// they go by is the length after that cut. Characters are judged by their
// unsigned 8-bit code, with no trimming and no case folding: "A".."R" for the
// field (positions 1-2), "0".."9" for the square (3-4), "A".."X" for the
// subsquare (5-6), "0".."9" for the extended square (7-8). A NUL byte counts
// towards the length and is never a locator character.

// 1, 2, 3 or 4 for a valid locator of 2, 4, 6 or 8 characters; 0 for any
// other text (wrong length or a character outside its class).
int LocatorLevel(std::string_view locator);

// The centre of the cell in degrees, latitude north and longitude east.
// For lengths other than 2, 4, 6 and 8 both outputs become 0.0. For those
// lengths the digit values are taken as character code minus 'A' (letters)
// or minus '0' (digits) whatever the character, so text that is not a valid
// locator still yields a well-defined (meaningless) pair: check LocatorLevel
// first. The result is bit-for-bit the same on every platform.
void LocatorToLatLong(std::string_view locator, double& latitude, double& longitude);

}  // namespace locator
