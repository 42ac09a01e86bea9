/*
 * Pins down the conversions between UTF-8 and UTF-16, both the forms that return a string and
 * those that fill a caller's buffer. Valid text and lone surrogates must survive the way there and
 * back, while malformed UTF-8 turns into replacement characters. The buffer forms must return how
 * much they wrote and leave the rest of the buffer untouched.
 */
#include "platform/text/utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using platform::Utf16FromUtf8;
using platform::Utf8FromUtf16;

// Folder names as Windows may report them, and the bytes the program keeps.
TEST(Utf16, EveryUnitSequenceSurvivesTheRoundTrip) {
  struct Case {
    const char* name;
    std::u16string utf16;
    std::string utf8;
  };
  // A lone surrogate is encoded like any other three-byte value, 0xD83D as ED A0 BD, which strict
  // UTF-8 forbids but the round trip needs. The NUL case gives its length, since a plain literal
  // would end at the zero.
  const Case cases[] = {
      {"ASCII", u"C:\\Tools\\Wexmor.exe", "C:\\Tools\\Wexmor.exe"},
      {"Latin-1", u"Jürgen", "J\xC3\xBCrgen"},
      {"Cyrillic", u"Привет", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
      {"CJK", u"日本語", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
      {"look-alike", u"Ĉlient", "\xC4\x88lient"},
      {"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"highest code point", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
      {"lone lead surrogate", std::u16string{u'a', char16_t{0xD83D}, u'b'},
       "a\xED\xA0\xBD"
       "b"},
      {"lone trail surrogate", std::u16string{char16_t{0xDE00}}, "\xED\xB8\x80"},
      {"trail before lead", std::u16string{char16_t{0xDE00}, char16_t{0xD83D}},
       "\xED\xB8\x80\xED\xA0\xBD"},
      {"NUL", std::u16string{u'a', u'\0', u'b'}, std::string("a\0b", 3)},
      {"empty", u"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each direction is compared with the table rather than with the other's output, so two errors
    // that cancel out would still show.
    EXPECT_EQ(Utf8FromUtf16(c.utf16), c.utf8);
    EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16);
  }
}

// Bytes that are not UTF-8 give one U+FFFD each and take nothing after them
// along.
TEST(Utf16, MalformedBytesBecomeReplacementCharacters) {
  struct Case {
    const char* name;
    std::string_view utf8;
    std::u16string utf16;
  };
  // A sequence that fails uses up only its first byte, and decoding resumes at the next: E6 97 at
  // the end gives two replacements, while the z after a lone E6 is kept.
  const Case cases[] = {
      {"stray continuation", "a\x80z", u"a\ufffdz"},
      {"cut short at the end", "a\xE6\x97", u"a\ufffd\ufffd"},
      {"cut short by ASCII", "\xE6z", u"\ufffdz"},
      {"overlong slash", "\xC0\xAF", u"\ufffd\ufffd"},
      {"overlong NUL", "\xE0\x80\x80", u"\ufffd\ufffd\ufffd"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},
      {"no such lead byte", "\xFF\xFE", u"\ufffd\ufffd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16);
  }
}

// The form without memory of its own gives the same units while they fit,
// and otherwise stops before the first character that does not fit whole.
TEST(Utf16, IntoABufferWholeCharactersOnly) {
  struct Case {
    const char* name;
    std::string_view utf8;
    // Counted in UTF-16 units, so a surrogate pair takes two.
    std::size_t capacity;
    std::u16string utf16;
  };
  // Conversion stops at the first character that doesn't fit instead of skipping it: with room for
  // 2, the pair after the a is left out.
  const Case cases[] = {
      {"room to spare", "J\xC3\xBCrgen", 16, u"Jürgen"},
      {"exactly full", "J\xC3\xBCrgen", 6, u"Jürgen"},
      {"cut", "J\xC3\xBCrgen", 3, u"Jür"},
      {"no room", "abc", 0, u""},
      {"pair that fits", "a\xF0\x9F\x98\x80", 3, u"a\U0001F600"},
      {"never half a pair", "a\xF0\x9F\x98\x80z", 2, u"a"},
      {"malformed bytes count one each", "\xE6z\x80", 2, u"\ufffdz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One unit more than the function is told of, filled with a marker, so that a write past the
    // capacity, such as a terminating zero, shows up.
    std::u16string buffer(c.capacity + 1, u'#');
    const std::size_t written = Utf16FromUtf8(c.utf8, buffer.data(), c.capacity);
    EXPECT_EQ(buffer.substr(0, written), c.utf16);
    EXPECT_EQ(buffer.substr(written), std::u16string(c.capacity + 1 - written, u'#'))
        << "written past the characters";
  }
}

// The same for UTF-8 into a buffer: whole characters while they fit.
TEST(Utf16, ToUtf8IntoABufferWholeCharactersOnly) {
  struct Case {
    const char* name;
    std::u16string utf16;
    // Counted in bytes: Jürgen needs 7 here, though only 6 units in UTF-16.
    std::size_t capacity;
    std::string_view utf8;
  };
  // With 4 bytes, the a leaves 3 and the pair needs 4, so only the a is written, and the z is not
  // moved up into the free room.
  const Case cases[] = {
      {"room to spare", u"Jürgen", 16, "J\xC3\xBCrgen"},
      {"exactly full", u"Jürgen", 7, "J\xC3\xBCrgen"},
      {"never half a character", u"Jürgen", 2, "J"},
      {"no room", u"abc", 0, ""},
      {"a pair is one character", u"a\U0001F600z", 4, "a"},
      {"lone surrogate, as the string form has it", std::u16string{char16_t{0xDE00}, u'x'}, 3,
       "\xED\xB8\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string buffer(c.capacity + 1, '#');
    const std::size_t written = Utf8FromUtf16(c.utf16, buffer.data(), c.capacity);
    EXPECT_EQ(buffer.substr(0, written), c.utf8);
    // Also catches a character begun and then given up, whose first bytes would have replaced
    // markers beyond the returned count.
    EXPECT_EQ(buffer.substr(written), std::string(c.capacity + 1 - written, '#'))
        << "written past the characters";
  }
}

}  // namespace
