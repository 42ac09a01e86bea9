// The settings file through the system's own profile functions (under Wine in
// the Windows build), in a fresh directory of its own for each test.
#include "platform/ini_file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/exception.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/text/file_lock_name.h"
#include "platform/text/settings_path.h"
#include "platform/wide_text.h"
#include "tests/platform/import_slot.h"
#include "tests/platform/refused_mutex.h"
#include "tests/support/file_hold.h"
#include "tests/support/unix_link.h"

namespace {

using platform::EIniFileException;
using platform::FileExistence;
using platform::FileLock;
using platform::TIniFile;
using platform::Wide;

// The family of the locks these tests take, as a program gives its own.
constexpr std::string_view kLocks = "WexmorTest.Settings";

// Paths are UTF-8, as the program keeps them.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(std::filesystem::path(Wide(path)), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(std::filesystem::path(Wide(path)), std::ios::binary | std::ios::trunc);
  out << bytes;
}

FILETIME LastWriteTime(const std::string& path) {
  FILETIME written{};
  const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
  GetFileTime(file, nullptr, nullptr, &written);
  CloseHandle(file);
  return written;
}

void SetLastWriteTime(const std::string& path, const FILETIME& written) {
  const HANDLE file =
      CreateFileW(Wide(path).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
  EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
  CloseHandle(file);
}

// The "\\?\" prefix lifts the MAX_PATH limit, which a deep test tree passes.
std::filesystem::path Unlimited(const std::string& path) {
  return L"\\\\?\\" + std::filesystem::absolute(Wide(path)).wstring();
}

// Whatever an earlier run left: a name of this process's ID may come again.
void RemoveTree(const std::string& dir) {
  std::error_code error;
  std::filesystem::remove_all(std::filesystem::path(Wide(dir)), error);
  ASSERT_FALSE(error) << dir << ": " << error.message();
}

bool MakeDirectory(const std::string& path) {
  return CreateDirectoryW(Wide(path).c_str(), nullptr);
}

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH + 1];
    ASSERT_NE(GetTempPathW(MAX_PATH + 1, temp), 0U);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = platform::Utf8(temp) + "wexmor-ini-" + std::to_string(GetCurrentProcessId()) + "-" +
           test->name();
    RemoveTree(dir_);
    ASSERT_TRUE(MakeDirectory(dir_)) << dir_;
  }
  void TearDown() override { RemoveTree(dir_); }
  std::string PathOf(const char* name) const { return dir_ + "\\" + name; }

  std::string dir_;
};

TEST_F(IniFileTest, WrittenValuesReadBackAsPlainDecimal) {
  const std::string path = PathOf("Wexmor.ini");
  for (const int value : {0, 100, -20, INT_MAX, INT_MIN}) {
    {
      TIniFile ini(path, kLocks);
      ini.WriteInteger("Window", "Left", value);
    }
    EXPECT_NE(ReadBytes(path).find("Left=" + std::to_string(value)), std::string::npos)
        << ReadBytes(path);
    const TIniFile ini(path, kLocks);
    EXPECT_EQ(ini.ReadInteger("Window", "Left", 12345), value);
  }
}

TEST_F(IniFileTest, MissingOrInvalidValuesReadAsTheDefault) {
  const std::string path = PathOf("Wexmor.ini");
  EXPECT_EQ(TIniFile(path, kLocks).ReadInteger("Window", "Left", 77), 77);  // no file
  WriteBytes(path, "[Window]\r\nLeft=250.0\r\nTop=$1F4\r\nWidth=  -20  \r\n");
  const TIniFile ini(path, kLocks);
  EXPECT_EQ(ini.ReadInteger("Window", "Left", 77), 77);
  EXPECT_EQ(ini.ReadInteger("Window", "Top", 77), 500);
  EXPECT_EQ(ini.ReadInteger("Window", "Width", 77), -20);  // the system trims the value
  EXPECT_EQ(ini.ReadInteger("Window", "Height", 77), 77);
  EXPECT_EQ(ini.ReadInteger("Other", "Left", 77), 77);
}

TEST_F(IniFileTest, AValueLongerThanTheBufferIsCut) {
  const std::string path = PathOf("Wexmor.ini");
  WriteBytes(path, "[Window]\r\nShort=" + std::string(2046, '0') +
                       "1\r\nLong=" + std::string(2047, '0') + "1\r\n");
  const TIniFile ini(path, kLocks);
  EXPECT_EQ(ini.ReadInteger("Window", "Short", 77), 1);
  EXPECT_EQ(ini.ReadInteger("Window", "Long", 77), 0);
}

TEST_F(IniFileTest, OtherSectionsAndKeysSurviveByteForByte) {
  const std::string path = PathOf("Wexmor.ini");
  // ANSI text (0xE9 is e-acute in code page 1252), a comment and an empty
  // key. No blank lines: some systems drop them when they rewrite the file.
  const std::string other = "[Other]\r\nName=Caf\xE9 au lait\r\n; keep this note\r\nEmpty=\r\n";
  WriteBytes(path, other + "[Window]\r\nLeft=1\r\nColour=$FF00FF\r\n");
  {
    TIniFile ini(path, kLocks);
    ini.WriteInteger("Window", "Left", -20);
    ini.WriteInteger("Window", "Top", 42);
  }
  const std::string after = ReadBytes(path);
  EXPECT_EQ(after.substr(0, other.size()), other) << after;
  EXPECT_NE(after.find("\r\nColour=$FF00FF\r\n"), std::string::npos) << after;
  const TIniFile ini(path, kLocks);
  EXPECT_EQ(ini.ReadInteger("Window", "Left", 0), -20);
  EXPECT_EQ(ini.ReadInteger("Window", "Top", 0), 42);
}

// Records every WritePrivateProfileStringW call the program makes while it
// lives, passing each on to the system.
using WriteProfileString = BOOL(WINAPI*)(LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR);
extern "C" WriteProfileString importedWriteProfileString __asm__(
    "__imp__WritePrivateProfileStringW@16");

struct ProfileWrite {
  bool section, key, value;  // whether each was given (not null)
  std::string file;
  bool operator==(const ProfileWrite&) const = default;
  friend void PrintTo(const ProfileWrite& w, std::ostream* out) {
    *out << "(" << (w.section ? "section" : "null") << ", " << (w.key ? "key" : "null") << ", "
         << (w.value ? "value" : "null") << ", " << w.file << ")";
  }
};

class ProfileWriteRecorder {
 public:
  ProfileWriteRecorder() {
    writes_.clear();
    system_ = swap_.System();
  }
  ProfileWriteRecorder(const ProfileWriteRecorder&) = delete;
  ProfileWriteRecorder& operator=(const ProfileWriteRecorder&) = delete;

  static const std::vector<ProfileWrite>& Writes() { return writes_; }

 private:
  static BOOL WINAPI Record(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file) {
    writes_.push_back({section != nullptr, key != nullptr, value != nullptr, platform::Utf8(file)});
    return system_(section, key, value, file);
  }

  ImportSlotSwap<WriteProfileString> swap_{importedWriteProfileString, &Record};
  static inline WriteProfileString system_ = nullptr;
  static inline std::vector<ProfileWrite> writes_;
};

// However the object was used, even when a write failed, releasing it asks
// the system to flush its cached copy of the file: all three strings null.
TEST_F(IniFileTest, ReleasingTheFileFlushesTheSystemsCopy) {
  const std::string path = PathOf("Wexmor.ini");
  const std::string folder = PathOf("Folder.ini");
  ASSERT_TRUE(MakeDirectory(folder));
  const ProfileWrite write{true, true, true, path};
  const ProfileWrite flushPath{false, false, false, path};
  const ProfileWrite flushFolder{false, false, false, folder};
  struct Case {
    const char* use;
    std::string file;
    void (*handler)(TIniFile&);
    std::vector<ProfileWrite> writes;
  };
  const Case cases[] = {
      {"load", path, [](TIniFile& ini) { ini.ReadInteger("Window", "Left", 0); }, {flushPath}},
      {"save",
       path,
       [](TIniFile& ini) { ini.WriteInteger("Window", "Left", 1); },
       {write, flushPath}},
      {"failed save",
       folder,
       [](TIniFile& ini) {
         EXPECT_THROW(ini.WriteInteger("Window", "Left", 1), EIniFileException);
       },
       {{true, true, true, folder}, flushFolder}},
  };
  for (const Case& c : cases) {
    const ProfileWriteRecorder recorder;
    {
      TIniFile ini(c.file, kLocks);
      c.handler(ini);
    }
    EXPECT_EQ(ProfileWriteRecorder::Writes(), c.writes) << c.use;
  }
}

TEST_F(IniFileTest, ReleasingTheFileLeavesItCompleteOnDisk) {
  const std::string path = PathOf("Wexmor.ini");
  {
    TIniFile ini(path, kLocks);
    ini.WriteInteger("Window", "Left", 1);
    ini.WriteInteger("Window", "Top", 2);
  }
  EXPECT_EQ(ReadBytes(path), "[Window]\r\nLeft=1\r\nTop=2\r\n");
}

TEST_F(IniFileTest, WritingWhereADirectoryStandsThrowsNamingTheFile) {
  const std::string path = PathOf("Wexmor.ini");
  ASSERT_TRUE(MakeDirectory(path));
  TIniFile ini(path, kLocks);
  try {
    ini.WriteInteger("Window", "Left", 100);
    FAIL() << "no exception";
  } catch (const EIniFileException& e) {
    EXPECT_STREQ(e.what(), ("Unable to write to " + path).c_str());
  }
  EXPECT_EQ(ini.ReadInteger("Window", "Left", 77), 77);
}

// A path the profile functions can't take (Wine would write to a garbled
// name in the current folder instead) fails to write, saying that the path
// is too long, and touches no file anywhere.
TEST_F(IniFileTest, APathPastTheProfileLimitIsRefusedAndHarmsNothing) {
  const std::string folder = PathOf(std::string(240, 'a').c_str());
  ASSERT_TRUE(CreateDirectoryW(Unlimited(folder).c_str(), nullptr));
  const std::string path = folder + "\\Wexmor.ini";
  ASSERT_GE(Wide(path).size(), TIniFile::kMaxPathLength);
  wchar_t previous[MAX_PATH + 1] = {};
  ASSERT_NE(GetCurrentDirectoryW(MAX_PATH + 1, previous), 0U);
  ASSERT_TRUE(SetCurrentDirectoryW(Wide(dir_).c_str()));
  {
    TIniFile ini(path, kLocks);
    try {
      ini.WriteInteger("Window", "Left", 100);
      ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& e) {
      EXPECT_EQ(e.what(), "Path too long for the settings file: " + path);
    }
    EXPECT_EQ(ini.ReadInteger("Window", "Left", 77), 77);
  }
  SetCurrentDirectoryW(previous);
  const auto namesIn = [](const std::wstring& directory) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((directory + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      const std::wstring name = found.cFileName;
      if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
  };
  EXPECT_EQ(namesIn(Wide(dir_)), std::vector<std::wstring>{std::wstring(240, L'a')});
  EXPECT_EQ(namesIn(Unlimited(folder).wstring()), std::vector<std::wstring>{});
  // The C++ library can't remove a path that long; the system can.
  EXPECT_TRUE(RemoveDirectoryW(Unlimited(folder).c_str()));
}

// Where Windows takes long paths from the program (long paths turned on, and
// the manifest's word that the program is ready), the profile functions get
// the path as it is. Wine has no such setting: the system's answer and its
// profile functions are stand-ins here.
using GetProcAddressFunction = FARPROC(WINAPI*)(HMODULE, LPCSTR);
extern "C" GetProcAddressFunction importedGetProcAddress __asm__("__imp__GetProcAddress@8");
GetProcAddressFunction systemGetProcAddress = nullptr;
BOOLEAN WINAPI LongPathsAreEnabled() { return TRUE; }
FARPROC WINAPI AnswerLongPathsEnabled(HMODULE module, LPCSTR name) {
  if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0 &&
      std::strcmp(name, "RtlAreLongPathsEnabled") == 0) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&LongPathsAreEnabled));
  }
  return systemGetProcAddress(module, name);
}
std::vector<std::wstring> profileWritesTo;
BOOL WINAPI TakeProfileWrite(LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR file) {
  profileWritesTo.emplace_back(file);
  return TRUE;
}

TEST_F(IniFileTest, WhereWindowsTakesLongPathsTheyAreUsed) {
  const std::string path = dir_ + "\\" + std::string(300, 'a') + "\\Wexmor.ini";
  const ImportSlotSwap<GetProcAddressFunction> answer(importedGetProcAddress,
                                                      &AnswerLongPathsEnabled);
  systemGetProcAddress = answer.System();
  const ImportSlotSwap<WriteProfileString> take(importedWriteProfileString, &TakeProfileWrite);
  profileWritesTo.clear();
  {
    TIniFile ini(path, kLocks);
    EXPECT_NO_THROW(ini.WriteInteger("Wexmor", "Left", 321));
  }
  // The write and the flush.
  EXPECT_EQ(profileWritesTo, std::vector<std::wstring>(2, Wide(path)));
}

TEST_F(IniFileTest, NullSectionOrKeyOrEmptyFileNameIsRefusedAndHarmsNothing) {
  const std::string path = PathOf("Wexmor.ini");
  const std::string original = "[Window]\r\nLeft=1\r\n";
  WriteBytes(path, original);
  struct Case {
    std::string file;
    const char* section;
    const char* key;
  };
  const Case cases[] = {{path, nullptr, "Left"}, {path, "Window", nullptr}, {"", "Window", "Left"}};
  for (const Case& c : cases) {
    TIniFile ini(c.file, kLocks);
    EXPECT_EQ(ini.ReadInteger(c.section, c.key, 77), 77);
    EXPECT_THROW(ini.WriteInteger(c.section, c.key, 5), EIniFileException);
  }
  EXPECT_EQ(ReadBytes(path), original);
}

TEST_F(IniFileTest, FileExistsForFilesOnly) {
  const std::string plain = PathOf("plain.ini");
  const std::string hidden = PathOf("hidden.ini");
  const std::string old = PathOf("old.ini");
  const std::string folder = PathOf("folder.ini");
  WriteBytes(plain, "");
  WriteBytes(hidden, "[Window]\r\n");
  ASSERT_TRUE(
      SetFileAttributesW(Wide(hidden).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  WriteBytes(old, "");
  const FILETIME year1980{0xE1D58000, 0x01A8E79F};  // 1 January 1980
  SetLastWriteTime(old, year1980);
  ASSERT_EQ(LastWriteTime(old).dwHighDateTime, year1980.dwHighDateTime);
  ASSERT_TRUE(MakeDirectory(folder));

  struct Case {
    std::string path;
    FileExistence existence;
  };
  const Case cases[] = {
      {plain, FileExistence::kExists},
      {hidden, FileExistence::kExists},
      {old, FileExistence::kExists},
      {folder, FileExistence::kAbsent},
      {PathOf("none.ini"), FileExistence::kAbsent},
      {PathOf("none\\none.ini"), FileExistence::kAbsent},
      {dir_, FileExistence::kAbsent},
      {"", FileExistence::kAbsent},
      // Patterns, not files, though files match them.
      {PathOf("*.ini"), FileExistence::kUnknown},
      {PathOf("plain.in?"), FileExistence::kUnknown},
      {PathOf("plain.in>"), FileExistence::kUnknown},
      {PathOf("plain<"), FileExistence::kUnknown},
      {PathOf("plain\".ini"), FileExistence::kUnknown},
      // The prefix of long paths is no wildcard.
      {"\\\\?\\" + plain, FileExistence::kExists},
      {"\\\\?\\" + PathOf("none.ini"), FileExistence::kAbsent},
      {"\\\\?\\" + PathOf("*.ini"), FileExistence::kUnknown},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::FileExists(c.path), c.existence) << c.path;
}

// The directory search, made to fail as the system can.
using FindFirstFileFunction = HANDLE(WINAPI*)(LPCWSTR, LPWIN32_FIND_DATAW);
extern "C" FindFirstFileFunction importedFindFirstFile __asm__("__imp__FindFirstFileW@8");
DWORD findFirstFileError = 0;
HANDLE WINAPI FailToFindFirstFile(LPCWSTR, LPWIN32_FIND_DATAW) {
  SetLastError(findFirstFileError);
  return INVALID_HANDLE_VALUE;
}

// Only "not found" means no file; any other failure leaves it open whether
// the file is there (it is, in this test).
TEST_F(IniFileTest, FileExistsCantTellWhenTheSearchFailsOtherwise) {
  const std::string path = PathOf("Wexmor.ini");
  WriteBytes(path, "[Wexmor]\r\nLeft=250\r\n");
  struct Case {
    DWORD error;
    FileExistence existence;
  };
  const Case cases[] = {
      {ERROR_FILE_NOT_FOUND, FileExistence::kAbsent},
      {ERROR_PATH_NOT_FOUND, FileExistence::kAbsent},
      {ERROR_ACCESS_DENIED, FileExistence::kUnknown},  // a folder that can't be listed
      {ERROR_BAD_NETPATH, FileExistence::kUnknown},    // a network path gone for a moment
      {ERROR_NETNAME_DELETED, FileExistence::kUnknown},
      {ERROR_INVALID_NAME, FileExistence::kUnknown},
      {ERROR_NOT_READY, FileExistence::kUnknown},
  };
  const ImportSlotSwap<FindFirstFileFunction> swap(importedFindFirstFile, &FailToFindFirstFile);
  for (const std::string& asked :
       {path, "\\\\?\\" + path, std::string("\\\\?\\UNC\\server\\share\\Wexmor.ini")}) {
    for (const Case& c : cases) {
      findFirstFileError = c.error;
      EXPECT_EQ(platform::FileExists(asked), c.existence) << asked << ": error " << c.error;
    }
  }
}

// Folders named in any script hold their own file, found under their own
// name: none is confused with a look-alike ("Ĉlient" with "Client").
TEST_F(IniFileTest, FoldersOfAnyNameKeepTheirOwnFile) {
  const std::string lookAlikeOf = PathOf("Client");
  ASSERT_TRUE(MakeDirectory(lookAlikeOf));
  for (const char* name : {"Привет", "日本語", "Jürgen", "with space; semi", "Ĉlient"}) {
    SCOPED_TRACE(name);
    const std::string folder = PathOf(name);
    ASSERT_TRUE(MakeDirectory(folder));
    const std::string path = folder + "\\Wexmor.ini";
    EXPECT_EQ(platform::FileExists(path), FileExistence::kAbsent);
    TIniFile(path, kLocks).WriteInteger("Wexmor", "Left", 321);
    EXPECT_EQ(platform::FileExists(path), FileExistence::kExists);
    EXPECT_EQ(ReadBytes(path), "[Wexmor]\r\nLeft=321\r\n");
    EXPECT_EQ(TIniFile(path, kLocks).ReadInteger("Wexmor", "Left", 0), 321);
  }
  EXPECT_TRUE(std::filesystem::is_empty(Wide(lookAlikeOf)));
}

// A file in UTF-16 (with its byte order mark) stays UTF-16 when written.
TEST_F(IniFileTest, AUnicodeFileStaysUnicode) {
  const std::string path = PathOf("Wexmor.ini");
  const std::u16string before = u"\ufeff[Other]\r\nName=При\r\n[Wexmor]\r\nLeft=1\r\n";
  const auto bytesOf = [](const std::u16string& text) {
    std::string bytes;
    for (char16_t unit : text) {
      bytes.push_back(static_cast<char>(unit & 0xFF));
      bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
  };
  WriteBytes(path, bytesOf(before));
  TIniFile(path, kLocks).WriteInteger("Wexmor", "Left", 321);
  EXPECT_EQ(ReadBytes(path), bytesOf(u"\ufeff[Other]\r\nName=При\r\n"
                                     u"[Wexmor]\r\nLeft=321\r\n"));
  EXPECT_EQ(TIniFile(path, kLocks).ReadInteger("Wexmor", "Left", 0), 321);
}

// Another program's hold on a file, from a path the program keeps in UTF-8.
class ExclusiveHold : public e2e::ExclusiveHold {
 public:
  explicit ExclusiveHold(const std::string& path, DWORD releaseAfterMs = INFINITE,
                         DWORD shareMode = 0)
      : e2e::ExclusiveHold(std::filesystem::path(Wide(path)), releaseAfterMs, shareMode) {}
};

TEST_F(IniFileTest, AFileHeldForAMomentIsWaitedForAndRead) {
  const std::string path = PathOf("Wexmor.ini");
  WriteBytes(path, "[Wexmor]\r\nLeft=250\r\n");
  const ExclusiveHold hold(path, 500);
  ASSERT_TRUE(hold.held());
  TIniFile ini(path, kLocks);
  EXPECT_TRUE(ini.WaitUntilReadable());
  EXPECT_EQ(ini.ReadInteger("Wexmor", "Left", 100), 250);
}

TEST_F(IniFileTest, AFileHeldPastTheWaitIsUnreadableAndUntouched) {
  const std::string path = PathOf("Wexmor.ini");
  const std::string stored = "[Wexmor]\r\nLeft=250\r\n";
  WriteBytes(path, stored);
  {
    const ExclusiveHold hold(path);
    ASSERT_TRUE(hold.held());
    TIniFile ini(path, kLocks);
    EXPECT_FALSE(ini.WaitUntilReadable());
  }
  EXPECT_EQ(ReadBytes(path), stored);
}

// Once a load has the file, another program can't take it away mid-load; a
// missing file is no reason to wait.
TEST_F(IniFileTest, ALoadKeepsItsFileUntilReleased) {
  const std::string path = PathOf("Wexmor.ini");
  {
    TIniFile ini(path, kLocks);
    EXPECT_TRUE(ini.WaitUntilReadable());  // no file yet
  }
  WriteBytes(path, "[Wexmor]\r\nLeft=250\r\n");
  {
    TIniFile ini(path, kLocks);
    ASSERT_TRUE(ini.WaitUntilReadable());
    const ExclusiveHold refused(path);
    EXPECT_FALSE(refused.held());
    EXPECT_EQ(ini.ReadInteger("Wexmor", "Left", 100), 250);
  }
  const ExclusiveHold afterwards(path);
  EXPECT_TRUE(afterwards.held());
}

// A save waits for a file that is held for a moment, also by a program that
// lets others read it (which still keeps every writer out).
TEST_F(IniFileTest, ASaveWaitsForAFileHeldForAMoment) {
  const std::string path = PathOf("Wexmor.ini");
  const std::string other = "[Other]\r\nName=kept\r\n";
  for (const DWORD share : {DWORD{0}, DWORD{FILE_SHARE_READ}}) {
    WriteBytes(path, other);
    {
      const ExclusiveHold hold(path, 500, share);
      ASSERT_TRUE(hold.held());
      TIniFile ini(path, kLocks);
      EXPECT_NO_THROW(ini.WriteInteger("Wexmor", "Left", 321)) << "sharing " << share;
      EXPECT_NO_THROW(ini.WriteInteger("Wexmor", "Top", 123)) << "sharing " << share;
    }
    EXPECT_EQ(ReadBytes(path), other + "[Wexmor]\r\nLeft=321\r\nTop=123\r\n")
        << "sharing " << share;
  }
}

TEST_F(IniFileTest, ASaveToAFileHeldPastTheWaitFailsAndLeavesItAsItWas) {
  const std::string path = PathOf("Wexmor.ini");
  const std::string stored = "[Other]\r\nName=kept\r\n[Wexmor]\r\nLeft=250\r\n";
  WriteBytes(path, stored);
  for (const DWORD share : {DWORD{0}, DWORD{FILE_SHARE_READ}}) {
    {
      const ExclusiveHold hold(path, INFINITE, share);
      ASSERT_TRUE(hold.held());
      TIniFile ini(path, kLocks);
      EXPECT_THROW(ini.WriteInteger("Wexmor", "Left", 321), EIniFileException)
          << "sharing " << share;
    }
    EXPECT_EQ(ReadBytes(path), stored) << "sharing " << share;
  }
}

// Another copy of the program holding a file's lock: the named mutex taken
// on a thread of its own (a mutex belongs to the thread that took it), kept
// for `holdMs` (or until finish()), then let go or, with `letGo` false, left
// abandoned as by a copy that ended holding it.
class OtherCopysLock {
 public:
  OtherCopysLock(const std::string& path, DWORD holdMs, bool letGo = true)
      : name_(platform::FileLock::NameFor(Wide(path), kLocks)),
        holdMs_(holdMs),
        letGo_(letGo),
        taken_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        finish_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        thread_(CreateThread(nullptr, 0, &OtherCopysLock::Hold, this, 0, nullptr)) {
    WaitForSingleObject(taken_, INFINITE);
  }
  ~OtherCopysLock() {
    finish();
    CloseHandle(thread_);
    CloseHandle(finish_);
    CloseHandle(taken_);
  }
  OtherCopysLock(const OtherCopysLock&) = delete;
  OtherCopysLock& operator=(const OtherCopysLock&) = delete;

  // Whether it got the lock (within the same bound the program waits).
  bool held() const { return held_; }
  // Whether it has let go of the lock.
  bool letGoOf() const { return letGoOf_; }
  // Ends its hold now and waits for its thread.
  void finish() {
    SetEvent(finish_);
    WaitForSingleObject(thread_, INFINITE);
  }

 private:
  static DWORD WINAPI Hold(void* self) {
    auto& copy = *static_cast<OtherCopysLock*>(self);
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, copy.name_.c_str());
    const DWORD waited = WaitForSingleObject(mutex, TIniFile::kUsualWaits.lockMs);
    copy.held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    SetEvent(copy.taken_);
    WaitForSingleObject(copy.finish_, copy.holdMs_);
    if (copy.held_ && copy.letGo_) {
      copy.letGoOf_ = true;
      ReleaseMutex(mutex);
    }
    CloseHandle(mutex);
    return 0;
  }

  std::wstring name_;
  DWORD holdMs_;
  bool letGo_;
  bool held_ = false;
  std::atomic<bool> letGoOf_{false};
  HANDLE taken_;
  HANDLE finish_;
  HANDLE thread_;
};

// Whatever way a copy reaches the file, all meet at one lock: another
// spelling of the path, another drive letter for the folder, or a symbolic
// link to it, and once the file is there, its own 8.3 short name. Other
// files have locks of their own.
TEST_F(IniFileTest, EveryWayToTheFileMeetsAtOneLock) {
  const std::string folder = PathOf("Long folder name");
  const std::string accented = PathOf("Jürgen");
  ASSERT_TRUE(MakeDirectory(folder));
  ASSERT_TRUE(MakeDirectory(accented));
  wchar_t shortFolder[MAX_PATH + 1] = {};
  ASSERT_NE(GetShortPathNameW(Wide(folder).c_str(), shortFolder, MAX_PATH + 1), 0U);
  ASSERT_NE(Wide(folder), shortFolder) << "the system gave the folder no short name";
  const std::wstring onDriveZ = e2e::unix_drive_path(Wide(folder));
  ASSERT_FALSE(onDriveZ.empty()) << "no Unix path for " << folder;
  ASSERT_NE(onDriveZ.substr(0, 2), Wide(folder).substr(0, 2)) << "the folder is on drive Z:";
  const e2e::UnixSymlink link{std::filesystem::path(Wide(folder))};
  ASSERT_TRUE(link.made());
  wchar_t previous[MAX_PATH + 1] = {};
  ASSERT_NE(GetCurrentDirectoryW(MAX_PATH + 1, previous), 0U);
  ASSERT_TRUE(SetCurrentDirectoryW(Wide(dir_).c_str()));

  const auto name = [](const std::string& path) { return FileLock::NameFor(Wide(path), kLocks); };
  const std::wstring lock = name(folder + "\\Wexmor.ini");
  for (const std::string& same :
       {platform::Utf8(shortFolder) + "\\Wexmor.ini", folder + "\\wexmor.INI",
        PathOf("LONG FOLDER NAME\\Wexmor.ini"), std::string("Long folder name\\Wexmor.ini"),
        std::string(".\\Long folder name\\..\\Long folder name\\Wexmor.ini"),
        "\\\\?\\" + folder + "\\Wexmor.ini", platform::Utf8(onDriveZ) + "\\Wexmor.ini",
        platform::Utf8(link.path().wstring()) + "\\Wexmor.ini"}) {
    EXPECT_EQ(name(same), lock) << same;
  }
  EXPECT_EQ(name(PathOf("JÜRGEN\\Wexmor.ini")), name(accented + "\\Wexmor.ini"));
  const std::string longName = folder + "\\Settings of Wexmor.ini";
  WriteBytes(longName, "");
  wchar_t shortName[MAX_PATH + 1] = {};
  ASSERT_NE(GetShortPathNameW(Wide(longName).c_str(), shortName, MAX_PATH + 1), 0U);
  ASSERT_EQ(std::wstring_view(shortName).find(L"Settings of"), std::wstring_view::npos)
      << "the system gave the file no short name";
  EXPECT_EQ(name(platform::Utf8(shortName)), name(longName));
  for (const std::string& other : {folder + "\\Other.ini", PathOf("Wexmor.ini"),
                                   accented + "\\Wexmor.ini", folder + "\\Wexmor.ini.bak"}) {
    EXPECT_NE(name(other), lock) << other;
  }
  SetCurrentDirectoryW(previous);
  EXPECT_EQ(lock.substr(0, 26), L"Local\\WexmorTest.Settings.");
}

// The folder's identity, asked of the system, made to fail or to answer as
// some systems do.
using CreateFileFunction = HANDLE(WINAPI*)(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD,
                                           DWORD, HANDLE);
using FileInformationFunction = BOOL(WINAPI*)(HANDLE, LPBY_HANDLE_FILE_INFORMATION);
using FileInformationExFunction = BOOL(WINAPI*)(HANDLE, FILE_INFO_BY_HANDLE_CLASS, LPVOID, DWORD);
extern "C" CreateFileFunction importedCreateFile __asm__("__imp__CreateFileW@28");
extern "C" FileInformationFunction importedFileInformation __asm__(
    "__imp__GetFileInformationByHandle@8");
extern "C" FileInformationExFunction importedFileInformationEx __asm__(
    "__imp__GetFileInformationByHandleEx@16");
HANDLE WINAPI RefuseToOpen(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE) {
  SetLastError(ERROR_ACCESS_DENIED);
  return INVALID_HANDLE_VALUE;
}
BOOL WINAPI RefuseTheClass(HANDLE, FILE_INFO_BY_HANDLE_CLASS, LPVOID, DWORD) {
  SetLastError(ERROR_INVALID_PARAMETER);  // as Windows 7 refuses FileIdInfo
  return FALSE;
}
// Every answer with the ID and index 0, as some network servers give them.
BOOL WINAPI AnswerIndexZero(HANDLE, LPBY_HANDLE_FILE_INFORMATION info) {
  *info = {};
  info->dwVolumeSerialNumber = 0x1234;
  return TRUE;
}
BOOL WINAPI AnswerIdZero(HANDLE, FILE_INFO_BY_HANDLE_CLASS, LPVOID answer, DWORD size) {
  std::memset(answer, 0, size);
  return TRUE;
}

// Without an identity the lock is named by the path's text (full, long form,
// upper case), so that copies naming the folder alike still meet; a system
// that knows only the 64-bit file index gives the name the 128-bit ID does.
TEST_F(IniFileTest, AFolderWithoutAnIdentityNamesTheLockByItsPath) {
  const std::string path = PathOf("Wexmor.ini");
  const std::wstring byIdentity = FileLock::NameFor(Wide(path), kLocks);
  std::wstring upper = Wide(path);
  CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
  const std::wstring byPath =
      platform::FileLockName(std::wstring_view(Wide(kLocks)), std::wstring_view(upper));
  ASSERT_NE(byIdentity, byPath);
  // Null: the system's own function.
  struct Case {
    const char* what;
    CreateFileFunction createFile;
    FileInformationExFunction fileId;
    FileInformationFunction fileIndex;
    const std::wstring& name;
  };
  const Case cases[] = {
      {"the folder can't be opened", &RefuseToOpen, nullptr, nullptr, byPath},
      {"the system gives no 128-bit ID", nullptr, &RefuseTheClass, nullptr, byIdentity},
      {"the 128-bit ID is 0, the index is not", nullptr, &AnswerIdZero, nullptr, byIdentity},
      {"every ID and index is 0", nullptr, &AnswerIdZero, &AnswerIndexZero, byPath},
  };
  for (const Case& c : cases) {
    const ImportSlotSwap<CreateFileFunction> createFile(
        importedCreateFile, c.createFile != nullptr ? c.createFile : importedCreateFile);
    const ImportSlotSwap<FileInformationExFunction> fileId(
        importedFileInformationEx, c.fileId != nullptr ? c.fileId : importedFileInformationEx);
    const ImportSlotSwap<FileInformationFunction> fileIndex(
        importedFileInformation, c.fileIndex != nullptr ? c.fileIndex : importedFileInformation);
    EXPECT_EQ(FileLock::NameFor(Wide(path), kLocks), c.name) << c.what;
  }
}

// A save that comes while another copy holds the lock goes on only once
// that copy has let go.
TEST_F(IniFileTest, ASaveWaitsForAnotherCopysLock) {
  const std::string path = PathOf("Wexmor.ini");
  const OtherCopysLock other(path, 500);
  ASSERT_TRUE(other.held());
  TIniFile ini(path, kLocks);
  EXPECT_TRUE(other.letGoOf()) << "the save went on while the other copy held the lock";
  ini.WriteInteger("Wexmor", "Left", 321);
}

// The waits of one save share its deadlines: behind another copy's lock, a
// save has only what is left of the held file's wait, and at the end of a
// session it gives up in time also behind a copy that hangs.
TEST_F(IniFileTest, TheWaitsOfOneSaveNeverAddUp) {
  const std::string path = PathOf("Wexmor.ini");
  const std::string stored = "[Wexmor]\r\nLeft=250\r\n";
  WriteBytes(path, stored);
  struct Case {
    const char* what;
    TIniFile::Waits waits;
    DWORD lockHeldMs;
    ULONGLONG withinMs;
  };
  const Case cases[] = {
      {"a close", TIniFile::kUsualWaits, 1000, TIniFile::kUsualWaits.heldFileMs + 500},
      {"the end of a session", TIniFile::kEndOfSessionWaits, INFINITE,
       TIniFile::kEndOfSessionWaits.writesBeginMs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      const ExclusiveHold hold(path);
      ASSERT_TRUE(hold.held());
      const OtherCopysLock other(path, c.lockHeldMs);
      ASSERT_TRUE(other.held());
      const ULONGLONG start = GetTickCount64();
      {
        TIniFile ini(path, kLocks, c.waits);
        EXPECT_THROW(ini.WriteInteger("Wexmor", "Left", 321), EIniFileException);
      }
      EXPECT_LT(GetTickCount64() - start, c.withinMs);
    }
    EXPECT_EQ(ReadBytes(path), stored);
  }
}

// The folder's identity and the file, opened as on a network folder that
// stalls: each open blocks for a while before the system answers.
CreateFileFunction systemCreateFile = nullptr;
HANDLE WINAPI OpenAfterAStall(LPCWSTR name, DWORD access, DWORD share,
                              LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                              HANDLE templateFile) {
  Sleep(300);
  return systemCreateFile(name, access, share, security, disposition, flags, templateFile);
}

// A save that reaches its writes only after they must have begun (at the end
// of a session, when Windows may end the process mid-write) writes nothing;
// at a close, the same save is only late.
TEST_F(IniFileTest, ASaveThatStalledPastItsWritesDeadlineWritesNothing) {
  const std::string path = PathOf("Wexmor.ini");
  const std::string stored = "[Wexmor]\r\nLeft=250\r\n";
  const ImportSlotSwap<CreateFileFunction> stall(importedCreateFile, &OpenAfterAStall);
  systemCreateFile = stall.System();
  struct Case {
    const char* what;
    TIniFile::Waits waits;
    std::string after;
  };
  const Case cases[] = {
      {"writes that must begin within 0.5 s", {100, 200, 500}, stored},
      {"writes that may begin whenever", {100, 200, INFINITE}, "[Wexmor]\r\nLeft=321\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(path, stored);
    {
      TIniFile ini(path, kLocks, c.waits);
      if (c.after == stored) {
        EXPECT_THROW(ini.WriteInteger("Wexmor", "Left", 321), EIniFileException);
      } else {
        EXPECT_NO_THROW(ini.WriteInteger("Wexmor", "Left", 321));
      }
    }
    EXPECT_EQ(ReadBytes(path), c.after);
  }
}

// Without the lock nothing is written: not when another copy keeps it past
// the wait, nor when no lock can be made at all. The file is as it was, and
// can still be read. An abandoned lock is taken over, and let go again
// afterwards.
TEST_F(IniFileTest, WithoutTheLockASaveWritesNothing) {
  const std::string path = PathOf("Wexmor.ini");
  const std::string stored = "[Other]\r\nName=kept\r\n[Wexmor]\r\nLeft=250\r\nTop=80\r\n";
  const auto saveFails = [&] {
    TIniFile ini(path, kLocks, {0, 100, INFINITE});
    EXPECT_FALSE(ini.HoldsLock());
    EXPECT_EQ(ini.ReadInteger("Wexmor", "Left", 100), 250);
    try {
      ini.WriteInteger("Wexmor", "Left", 321);
      ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& e) {
      EXPECT_EQ(e.what(), "Unable to write to " + path);
    }
    EXPECT_THROW(ini.WriteInteger("Wexmor", "Top", 123), EIniFileException);
  };
  {
    SCOPED_TRACE("held past the wait");
    WriteBytes(path, stored);
    const OtherCopysLock other(path, INFINITE);
    ASSERT_TRUE(other.held());
    saveFails();
    EXPECT_EQ(ReadBytes(path), stored);
  }
  {
    SCOPED_TRACE("no mutex to be had");
    WriteBytes(path, stored);
    const NoMutexToBeHad noMutex;
    EXPECT_FALSE(FileLock(Wide(path), kLocks, platform::Deadline::In(0)).Held());
    saveFails();
    EXPECT_EQ(ReadBytes(path), stored);
  }
}

TEST_F(IniFileTest, AnAbandonedLockIsTakenOver) {
  const std::string path = PathOf("Wexmor.ini");
  OtherCopysLock(path, 0, /*letGo=*/false).finish();
  EXPECT_TRUE(FileLock(Wide(path), kLocks, platform::Deadline::In(0)).Held());
  TIniFile(path, kLocks).WriteInteger("Wexmor", "Left", 2);
  EXPECT_EQ(ReadBytes(path), "[Wexmor]\r\nLeft=2\r\n");
  EXPECT_TRUE(OtherCopysLock(path, 0).held()) << "the lock taken over was not let go";
}

TEST(ExecutablePath, IsTheFullPathOfThisProgram) {
  const std::string path = platform::ExecutablePath();
  EXPECT_EQ(platform::FileExists(path), FileExistence::kExists) << path;
  ASSERT_GT(path.size(), 3U);
  EXPECT_EQ(path.substr(1, 2), ":\\") << path;
  const std::string settings = platform::SettingsFilePath(path);
  const std::string name = "\\ini_file_test.ini";
  ASSERT_GT(settings.size(), name.size());
  EXPECT_EQ(settings.substr(settings.size() - name.size()), name) << settings;
}

// The program's path as the system reports it, made up by the test: cut to
// the buffer when it does not fit, as the system does, with the buffer's
// size as the answer.
using GetModuleFileNameFunction = DWORD(WINAPI*)(HMODULE, LPWSTR, DWORD);
extern "C" GetModuleFileNameFunction importedGetModuleFileName __asm__(
    "__imp__GetModuleFileNameW@12");
std::wstring reportedPath;
DWORD WINAPI ReportPath(HMODULE, LPWSTR buffer, DWORD size) {
  if (reportedPath.empty() || size == 0) return 0;
  const std::size_t copied = std::min<std::size_t>(reportedPath.size(), size - 1);
  reportedPath.copy(buffer, copied);
  buffer[copied] = L'\0';
  return reportedPath.size() < size ? static_cast<DWORD>(reportedPath.size()) : size;
}

// A path longer than the first buffer comes back whole, not cut to fit; one
// exactly as long as a buffer leaves no room for the terminating NUL.
TEST(ExecutablePath, GrowsTheBufferUntilThePathFits) {
  const ImportSlotSwap<GetModuleFileNameFunction> swap(importedGetModuleFileName, &ReportPath);
  for (const std::size_t length :
       {std::size_t{6}, std::size_t{MAX_PATH - 1}, std::size_t{MAX_PATH}, std::size_t{MAX_PATH + 1},
        std::size_t{2 * MAX_PATH}, std::size_t{32767}}) {
    // Some letters beyond ASCII, to see the path come back as UTF-8.
    reportedPath = L"C:\\Пр" + std::wstring(length - 5, L'a');
    reportedPath.back() = L'z';
    ASSERT_EQ(reportedPath.size(), length);
    EXPECT_EQ(platform::ExecutablePath(), platform::Utf8(reportedPath)) << "length " << length;
  }
}

// No answer, or one that never fits (past the longest path there is), is an
// error rather than a cut path or an endless search.
TEST(ExecutablePath, ThrowsWhenTheSystemCantTell) {
  const ImportSlotSwap<GetModuleFileNameFunction> swap(importedGetModuleFileName, &ReportPath);
  for (const std::size_t length : {std::size_t{0}, std::size_t{70000}}) {
    reportedPath = std::wstring(length, L'a');
    EXPECT_THROW(platform::ExecutablePath(), platform::Exception) << "length " << length;
  }
}

}  // namespace
