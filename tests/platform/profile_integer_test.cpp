#include "platform/text/profile_integer.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace {

using namespace std::string_literals;

struct Case {
  std::string text;
  std::optional<int> value;  // nullopt: the text is invalid and reads as the default
};

// Every case is read with two different defaults, so an invalid text cannot
// pass by happening to parse to the default.
void ExpectReads(const Case& c) {
  for (const int defaultValue : {-7, 4242}) {
    EXPECT_EQ(platform::ReadProfileInteger(c.text, defaultValue), c.value.value_or(defaultValue))
        << "text: \"" << c.text << "\" (" << c.text.size() << " characters), default "
        << defaultValue;
  }
}

constexpr std::nullopt_t kInvalid = std::nullopt;

TEST(ReadProfileInteger, Decimal) {
  const Case cases[] = {
      {"250", 250},
      {"+250", 250},
      {"-20", -20},
      {"0", 0},
      {"-0", 0},
      {"007", 7},
      {"2147483647", INT_MAX},
      {"+2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"00000000002147483647", INT_MAX},  // leading zeros are not digits of the limit
      {"2147483648", kInvalid},
      {"+2147483648", kInvalid},
      {"-2147483649", kInvalid},
      {"4294967295", kInvalid},
      {"4294967296", kInvalid},  // would wrap to 0 in 32 bits
      {"4294967546", kInvalid},  // would wrap to 250
      {"99999999999999999999", kInvalid},
      {std::string(1000, '9'), kInvalid},
      {"FFFFFFFF", kInvalid},  // hexadecimal digits need a prefix
      {"1F4", kInvalid},
      {"abc", kInvalid},
  };
  for (const Case& c : cases) ExpectReads(c);
}

TEST(ReadProfileInteger, BlanksAndSigns) {
  const Case cases[] = {
      {" 250", 250},       {"   -20", -20},     {" +$10", 16},     {"250 ", kInvalid},
      {"\t250", kInvalid},  // only spaces are blanks
      {"- 20", kInvalid},  {"-$ 10", kInvalid}, {"+-5", kInvalid}, {"--5", kInvalid},
      {"-", kInvalid},     {"+", kInvalid},     {" ", kInvalid},   {"", kInvalid},
  };
  for (const Case& c : cases) ExpectReads(c);
}

TEST(ReadProfileInteger, HexadecimalPrefixes) {
  const Case cases[] = {
      {"0x1F4", 500},
      {"0X1F4", 500},
      {"$1F4", 500},
      {"x1F4", 500},
      {"X1F4", 500},
      {"$1f4", 500},
      {"0x1", 1},
      {" 0x10", 16},
      {"-0x10", -16},
      {"-x10", -16},
      {"+X10", 16},
      {"0x", kInvalid},  // too short to stand for "$", and no digits after "0x" either
      {"0X", kInvalid},
      {"$", kInvalid},
      {"x", kInvalid},
      {"-$", kInvalid},
      {" 0X10", kInvalid},  // "0X" is a prefix only at the very start
      {"-0X10", kInvalid},
      {"0x-10", kInvalid},
      {"$-10", kInvalid},
      {"0x$10", kInvalid},
      {"0x0x10", kInvalid},
      {"$G", kInvalid},
      {"$ 10", kInvalid},
      {"$$10", kInvalid},
  };
  for (const Case& c : cases) ExpectReads(c);
}

TEST(ReadProfileInteger, HexadecimalIsA32BitPattern) {
  const Case cases[] = {
      {"$FFFFFFFF", -1},
      {"$7FFFFFFF", INT_MAX},
      {"$80000000", INT_MIN},
      {"$00000000FFFFFFFF", -1},  // leading zeros are not significant
      {"$000000000", 0},
      {"$100000000", kInvalid},  // 9 significant digits
      {"$FFFFFFFFF", kInvalid},
      {"$0000000100000000", kInvalid},
      // The sign negates the pattern modulo 2^32.
      {"-$10", -16},
      {"-$1", -1},
      {"-$80000000", INT_MIN},
      {"-$FFFFFFFF", 1},
      {"-$7FFFFFFF", -INT_MAX},
  };
  for (const Case& c : cases) ExpectReads(c);
}

TEST(ReadProfileInteger, AnythingElseIsInvalid) {
  const Case cases[] = {
      {"250.0", kInvalid}, {"250abc", kInvalid}, {"2 50", kInvalid},
      {"1e3", kInvalid},   {"25\0"s, kInvalid},  {"$1F4h", kInvalid},
  };
  for (const Case& c : cases) ExpectReads(c);
}

TEST(ReadProfileInteger, ReadsOnlyAsMuchAsTheSettingsBufferHolds) {
  ASSERT_EQ(platform::kMaxProfileValueLength, 2047U);
  const Case cases[] = {
      {std::string(2046, '0') + "1", 1},    {"$" + std::string(2045, '0') + "1", 1},
      {std::string(2047, '0') + "1", 0},  // the 1 is the 2048th character
      {std::string(2047, '0') + "junk", 0}, {std::string(2046, '0') + "x", kInvalid},
  };
  for (const Case& c : cases) ExpectReads(c);
}

TEST(ProfileIntegerText, IsPlainDecimalAndReadsBack) {
  struct TextCase {
    int value;
    const char* text;
  };
  const TextCase cases[] = {
      {0, "0"}, {100, "100"}, {-20, "-20"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(platform::ProfileIntegerText(c.value), c.text);
    EXPECT_EQ(platform::ReadProfileInteger(platform::ProfileIntegerText(c.value), 1), c.value);
  }
}

}  // namespace
