// The small text rules behind the error box, accelerators and form scaling.

#include "platform/text/error_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/mnemonic.h"
#include "platform/text/scaling.h"

namespace {

TEST(ErrorBoxText, AddsAFullStopOnlyAfterCharactersAboveIt) {
  struct Case {
    std::string message;
    std::string shown;
  };
  const Case cases[] = {
      {"Cannot open clipboard", "Cannot open clipboard."},
      {"Unable to write to C:\\Tools\\Wexmor.ini", "Unable to write to C:\\Tools\\Wexmor.ini."},
      {"Disk 2", "Disk 2."},    // digit
      {"Path:", "Path:."},      // ':' lies above '.'
      {"Really?", "Really?."},  // so does '?'
      {"Done.", "Done."},       // already has one
      {"Stop!", "Stop!"},       // '!' .. '.' end the text as they are
      {"a-b-", "a-b-"},
      {"x,", "x,"},
      {"trailing blank ", "trailing blank "},
      {"line\n", "line\n"},             // control character
      {"", ""},                         // nothing to end
      {"caf\xC3\xA9", "caf\xC3\xA9."},  // UTF-8: a letter beyond ASCII counts as above
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ErrorBoxText(c.message), c.shown) << c.message;
}

TEST(MnemonicOf, FindsTheCharacterAfterTheFirstSingleAmpersand) {
  EXPECT_EQ(platform::MnemonicOf("&Locator:"), 'L');
  EXPECT_EQ(platform::MnemonicOf("&Clipboard"), 'C');
  EXPECT_EQ(platform::MnemonicOf("Save &as"), 'A');
  EXPECT_EQ(platform::MnemonicOf("Fish && &Chips"), 'C');
  EXPECT_EQ(platform::MnemonicOf("Tolvane"), 0);
  EXPECT_EQ(platform::MnemonicOf("ends with &"), 0);
  EXPECT_EQ(platform::MnemonicOf(""), 0);
}

TEST(IsAcceleratorOf, MatchesTheMnemonicInEitherCaseAndNoKeyBeyondAscii) {
  struct Case {
    const char* caption;
    char32_t key;
    bool runs;
  };
  const Case cases[] = {
      {"&Locator:", U'l', true},      {"&Locator:", U'L', true}, {"&Locator:", U'c', false},
      {"Save &as", U'A', true},       {"Tolvane", U'T', false},  // no mnemonic
      {"Save &as", U'\u0141', false},  // U+0141 is 0x41, 'A', cut to a byte
      {"Save &as", U'\u00E1', false},  // not case-folded beyond ASCII
      {"&&x", U'&', false},            // a literal "&" marks nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::IsAcceleratorOf(c.caption, c.key), c.runs)
        << c.caption << " U+" << std::hex << static_cast<unsigned>(c.key);
  }
}

TEST(MulDivRound, RoundsHalvesAwayFromZeroLikeTheSystem) {
  EXPECT_EQ(platform::MulDivRound(-11, 144, 96), -17);  // -16.5
  EXPECT_EQ(platform::MulDivRound(11, 144, 96), 17);
  EXPECT_EQ(platform::MulDivRound(-11, 120, 96), -14);  // -13.75
  EXPECT_EQ(platform::MulDivRound(216, 20, 13), 332);   // 332.3
  EXPECT_EQ(platform::MulDivRound(13, 20, 13), 20);
  EXPECT_EQ(platform::MulDivRound(1, 1, 2), 1);
  EXPECT_EQ(platform::MulDivRound(-1, 1, 2), -1);
  EXPECT_EQ(platform::MulDivRound(5, 3, -2), -8);          // -7.5
  EXPECT_EQ(platform::MulDivRound(7, 1, 0), -1);           // no denominator
  EXPECT_EQ(platform::MulDivRound(2147483647, 2, 1), -1);  // beyond int
}

}  // namespace
