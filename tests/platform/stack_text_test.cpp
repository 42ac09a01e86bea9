// Error messages put together without allocating: cut, when they must be,
// only between characters, and always ending in a zero.
#include "platform/text/stack_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using platform::StackText;

TEST(StackText, JoinsTextsAndNumbers) {
  StackText<64> text;
  EXPECT_STREQ(text.c_str(), "");
  text.Append("CreateWindowEx failed (error ");
  text.AppendDecimal(1407);
  text.Append("), ");
  text.AppendDecimal(0);
  text.Append(" and ");
  text.AppendDecimal(SIZE_MAX);
  EXPECT_EQ(std::string(text.c_str()),
            "CreateWindowEx failed (error 1407), 0 and " + std::to_string(SIZE_MAX));
}

TEST(StackText, CutsWhatDoesNotFitBetweenCharacters) {
  struct Case {
    const char* name;
    const char* first;
    const char* second;
    const char* kept;  // in 8 bytes, one of them the zero
  };
  const Case cases[] = {
      {"fits exactly", "abc", "defg", "abcdefg"},
      {"cut", "abcde", "fghij", "abcdefg"},
      {"a full text takes no more", "abcdefg", "h", "abcdefg"},
      {"not half a two-byte character", "abcdef", "\xC3\xBC", "abcdef"},
      {"not part of a four-byte one", "abcd", "\xF0\x9F\x98\x80", "abcd"},
      {"a whole one that fits", "abc", "\xF0\x9F\x98\x80!", "abc\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StackText<8> text;
    text.Append(c.first);
    text.Append(c.second);
    EXPECT_STREQ(text.c_str(), c.kept);
  }
}

}  // namespace
