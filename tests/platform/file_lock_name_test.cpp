#include "platform/text/file_lock_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using platform::FileLockName;
using platform::Fnv1a64;
using platform::FolderIdentity;

// The published FNV-1a 64 test vectors; a hash goes on where another ended.
TEST(Fnv1a64, GivesTheKnownHashesOfBytes) {
  EXPECT_EQ(Fnv1a64(std::string_view("")), 0xcbf29ce484222325U);
  EXPECT_EQ(Fnv1a64(std::string_view("a")), 0xaf63dc4c8601ec8cU);
  EXPECT_EQ(Fnv1a64(std::string_view("foobar")), 0x85944171f73967e8U);
  EXPECT_EQ(Fnv1a64(std::string_view("bar"), Fnv1a64(std::string_view("foo"))),
            0x85944171f73967e8U);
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

// The program's family of locks is its own; the name is the same as before
// the family was handed down, so that copies of either meet.
constexpr std::u16string_view kFamily = u"Wexmor.Settings";

TEST(FileLockName, IsTheSessionTheFamilyAndTheHashInSixteenHexDigits) {
  EXPECT_EQ(FileLockName(kFamily, std::u16string_view(u"C:\\Tools\\WEXMOR.INI")),
            u"Local\\Wexmor.Settings.d1c2252e12b1d055");
  EXPECT_EQ(FileLockName(kFamily, std::u16string_view(u"C:\\F649\\WEXMOR.INI")),
            u"Local\\Wexmor.Settings.006f0eda2fc2efbb");  // leading zeros kept
  EXPECT_EQ(
      FileLockName(std::u16string_view(u"Grid"), std::u16string_view(u"C:\\F649\\WEXMOR.INI")),
      u"Local\\Grid.006f0eda2fc2efbb");
  // The identity's bytes (serial, then the ID's low and high halves, each
  // low byte first) and then the name's: computed independently.
  EXPECT_EQ(FileLockName(kFamily, FolderIdentity{0x12345678, 0x0001000000000005, 0},
                         std::u16string_view(u"WEXMOR.INI")),
            u"Local\\Wexmor.Settings.109cc585fe26e173");
}

// One folder gives one name however the system answered for it; another
// folder, volume or file name gives another.
TEST(FileLockName, NamesTheFolderByItsIdentityAndTheFileByItsName) {
  const FolderIdentity folder{0x9abcdef0, 0x0001000000000005, 0};
  const std::u16string lock = FileLockName(kFamily, folder, std::u16string_view(u"WEXMOR.INI"));
  struct Case {
    const char* what;
    FolderIdentity folder;
    const char16_t* name;
    bool same;
  };
  const Case cases[] = {
      {"the same folder", folder, u"WEXMOR.INI", true},
      // The 128-bit answer gives the whole 64-bit volume serial.
      {"its 64-bit volume serial",
       {0x123456789abcdef0, 0x0001000000000005, 0},
       u"WEXMOR.INI",
       true},
      {"another folder", {0x9abcdef0, 0x0001000000000006, 0}, u"WEXMOR.INI", false},
      {"another folder sharing the low half of its ID",
       {0x9abcdef0, 0x0001000000000005, 1},
       u"WEXMOR.INI",
       false},
      {"another volume", {0x9abcdef1, 0x0001000000000005, 0}, u"WEXMOR.INI", false},
      {"another file", folder, u"GRID.INI", false},
      {"the file's name with its folder", folder, u"X\\WEXMOR.INI", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileLockName(kFamily, c.folder, std::u16string_view(c.name)) == lock, c.same)
        << c.what;
  }
  EXPECT_NE(lock, FileLockName(kFamily, std::u16string_view(u"WEXMOR.INI")))
      << "a path's name in place of the identity's";
}

TEST(NamesOneFolder, RefusesTheIdsThatNameNoFolder) {
  constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
  struct Case {
    std::uint64_t low, high;
    bool names;
  };
  const Case cases[] = {
      {0, 0, false},                // a network server's "no index"
      {kAllOnes, 0, false},         // the 64-bit index's "none"
      {kAllOnes, kAllOnes, false},  // the 128-bit ID's "none"
      {5, 0, true},
      {0, 5, true},
      {kAllOnes, 5, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::NamesOneFolder({0x9abcdef0, c.low, c.high}), c.names)
        << std::hex << c.high << ":" << c.low;
  }
}

}  // namespace
