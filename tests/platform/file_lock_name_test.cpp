#include "platform/text/file_lock_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace {

using platform::Fnv1a64;

// The published FNV-1a 64 test vectors.
TEST(Fnv1a64, GivesTheKnownHashesOfBytes) {
  EXPECT_EQ(Fnv1a64(std::string_view("")), 0xcbf29ce484222325U);
  EXPECT_EQ(Fnv1a64(std::string_view("a")), 0xaf63dc4c8601ec8cU);
  EXPECT_EQ(Fnv1a64(std::string_view("foobar")), 0x85944171f73967e8U);
}

// Each unit counts as its two bytes, low first, so a unit with a high byte
// and a surrogate pair hash as their UTF-16LE bytes do (the values computed
// independently from those bytes).
TEST(Fnv1a64, HashesUtf16AsItsLittleEndianBytes) {
  EXPECT_EQ(Fnv1a64(std::u16string_view(u"")), 0xcbf29ce484222325U);
  EXPECT_EQ(Fnv1a64(std::u16string_view(u"a")), Fnv1a64(std::string_view("a\0", 2)));
  EXPECT_EQ(Fnv1a64(std::u16string_view(u"C:\\Tools\\WEXMOR.INI")), 0xd1c2252e12b1d055U);
  EXPECT_EQ(Fnv1a64(std::u16string_view(u"Ж€😀")), 0x153b694962b915f4U);
}

TEST(FileLockName, IsTheFixedPrefixAndTheHashInSixteenHexDigits) {
  EXPECT_EQ(platform::FileLockName(u"C:\\Tools\\WEXMOR.INI"),
            u"Local\\Wexmor.Settings.d1c2252e12b1d055");
  EXPECT_EQ(platform::FileLockName(u"C:\\F649\\WEXMOR.INI"),
            u"Local\\Wexmor.Settings.006f0eda2fc2efbb");  // leading zeros kept
}

}  // namespace
