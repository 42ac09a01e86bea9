// The model's own answer: locators and the clipboard line for each, taken
// from the worked examples of the format and from an exact computation of
// the cell centres, never from the program. Every 8-character locator comes
// with its shorter prefixes, as a user typing it meets them. The native
// referee test checks each line once against the MPFR referee.
#pragma once

#include <string_view>

namespace e2e {

struct KnownLine {
  const char* locator;
  const char* line;
};

inline constexpr KnownLine kKnownLines[] = {
    {"JO", "55, 10"},
    {"JO65", "55.5, 13"},
    {"JO65FR", "55.7291666666667, 12.4583333333333"},
    {"JO65FR24", "55.7270833333333, 12.4375"},
    {"RR", "85, 170"},
    {"RR99", "89.5, 179"},
    {"RR99XX", "89.9791666666667, 179.958333333333"},
    {"RR99XX99", "89.9979166666667, 179.995833333333"},
    {"AA", "-85, -170"},
    {"AA00", "-89.5, -179"},
    {"AA00AA", "-89.9791666666667, -179.958333333333"},
    {"AA00AA00", "-89.9979166666667, -179.995833333333"},
    {"JJ", "5, 10"},
    {"JJ00", "0.5, 1"},
    {"JJ00AA", "0.0208333333333333, 0.0416666666666667"},
    {"JJ00AA00", "0.00208333333333333, 0.00416666666666667"},
    // Just south of the equator and west of the prime meridian, where the
    // rounding of the recipe decides the last digit.
    {"II", "-5, -10"},
    {"II99", "-0.5, -1"},
    {"II99XX", "-0.0208333333333333, -0.0416666666666667"},
    {"II99XX99", "-0.00208333333333334, -0.00416666666666667"},
    {"IA", "-85, -10"},
    {"IA90", "-89.5, -1"},
    {"IA90XA", "-89.9791666666667, -0.0416666666666667"},
    {"IA90XA20", "-89.9979166666667, -0.0625"},
    {"AI", "-5, -170"},
    {"AI09", "-0.5, -179"},
    {"AI09AX", "-0.0208333333333333, -179.958333333333"},
    {"AI09AX08", "-0.00625, -179.995833333333"},
    {"IO", "55, -10"},
    {"IO91", "51.5, -1"},
    {"IO91WM", "51.5208333333333, -0.125"},
    {"IO91WM44", "51.51875, -0.129166666666667"},
    {"FN", "45, -70"},
    {"FN31", "41.5, -73"},
    {"FN31PR", "41.7291666666667, -72.7083333333333"},
    {"FN31PR57", "41.7395833333333, -72.7041666666667"},
    {"KF", "-35, 30"},
    {"KF15", "-34.5, 23"},
    {"KF15AB", "-34.9375, 22.0416666666667"},
    {"KF15AB83", "-34.94375, 22.0708333333333"},
    {"CL", "25, -130"},
    {"CL27", "27.5, -135"},
    {"CL27LC", "27.1041666666667, -135.041666666667"},
    {"CL27LC36", "27.1104166666667, -135.054166666667"},
};

// The line for `locator`; empty if it is none of those above.
constexpr std::string_view known_line(std::string_view locator) {
  for (const KnownLine& known : kKnownLines) {
    if (locator == known.locator) return known.line;
  }
  return {};
}

}  // namespace e2e
