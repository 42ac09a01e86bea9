#include <gtest/gtest.h>

#include <string>

#include "locator/locator.h"

namespace {

using namespace std::string_literals;

struct LevelCase {
  std::string text;
  int level;
};

// Grouped by rule; "s"-suffixed literals keep embedded NUL bytes.
const LevelCase kLevelCases[] = {
    // Lengths 0..9 with valid characters where a valid locator is possible.
    {"", 0},
    {"J", 0},
    {"JO", 1},
    {"JO6", 0},
    {"JO65", 2},
    {"JO65F", 0},
    {"JO65FR", 3},
    {"JO65FR2", 0},
    {"JO65FR24", 4},
    {"JO65FR24X", 4},  // cut to the first 8
    // Only the first 8 count: whatever follows is ignored ...
    {"JO65FR24junk and more", 4},
    {"JO65FR24\xFF"s, 4},
    {"JO65FR24\0"s, 4},
    // ... and a bad character within them still fails.
    {"JO65FR2!X"s, 0},
    // Field letters A..R on both positions.
    {"AA", 1},
    {"RR", 1},
    {"@A", 0},
    {"A@", 0},
    {"SA", 0},
    {"AS", 0},
    {"XX", 0},
    // Square digits 0..9 on both positions.
    {"AA00", 2},
    {"AA99", 2},
    {"AA/0", 0},
    {"AA0/", 0},
    {"AA:0", 0},
    {"AA0:", 0},
    {"AAA0", 0},
    // Subsquare letters A..X: S..X are valid here, unlike in the field.
    {"AA00AA", 3},
    {"AA00XX", 3},
    {"AA00SS", 3},
    {"AA00@A", 0},
    {"AA00A@", 0},
    {"AA00YA", 0},
    {"AA00AY", 0},
    {"AA000A", 0},
    // Extended square digits 0..9.
    {"AA00AA00", 4},
    {"AA00AA99", 4},
    {"AA00AA/0", 0},
    {"AA00AA0:", 0},
    {"AA00AAA0", 0},
    // Lower case is not folded.
    {"jo", 0},
    {"Jo65", 0},
    {"JO65fr", 0},
    {"JO65Fr24", 0},
    // Blanks are characters, not trimmed.
    {" JO", 0},
    {"JO ", 0},
    {"JO65 ", 0},
    {"JO 65", 0},
    {"  ", 0},
    // Bytes 0x80 and above are never locator characters.
    {"\x80"
     "A",
     0},
    {"A\xC1", 0},
    {"\xFF\xFF", 0},
    {"AA00\xC1\xC1", 0},
    {"AA00AA\xFF"
     "0",
     0},
    // NUL counts towards the length and fails every class.
    {"\0\0"s, 0},
    {"JO\0\0"s, 0},
    {"JO65\0"s, 0},
    {"J\0"s, 0},
    {"JO65FR\0"
     "4"s,
     0},
};

TEST(LocatorLevel, FollowsTheCharacterClassesAndTheCut) {
  for (const LevelCase& c : kLevelCases) {
    EXPECT_EQ(locator::LocatorLevel(c.text), c.level)
        << "text of " << c.text.size() << " bytes: \"" << c.text << "\"";
  }
}

}  // namespace
