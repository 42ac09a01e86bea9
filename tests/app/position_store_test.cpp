// The form's position store (FormCreate, FormClose) against the real profile
// functions, with a form whose design place, 300, 200, is not the 100, 100
// that a read falls back on: so a test can tell where the form opened from
// the default. The settings file is this test program's own, beside it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/main.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/text/settings_path.h"
#include "platform/wide_text.h"
#include "tests/platform/import_slot.h"
#include "tests/platform/refused_mutex.h"
#include "tests/support/file_hold.h"

TForm_Main* Form_Main = nullptr;

const platform::TFormDescription<TForm_Main>& TForm_Main::Description() {
  static const platform::TFormDescription<TForm_Main> description{
      // Not the program's class name: tools that look for the program's
      // window by its class must not find this one.
      .className = "TForm_PositionStoreTest",
      .caption = "Position store test",
      .left = 300,
      .top = 200,
      .clientWidth = 216,
      .clientHeight = 23,
      .icon = "MAINICON",
      .onCreate = &TForm_Main::FormCreate,
      .onClose = &TForm_Main::FormClose,
  };
  return description;
}

namespace {

// The directory search, failing as on a folder that can't be listed.
using FindFirstFileFunction = HANDLE(WINAPI*)(LPCWSTR, LPWIN32_FIND_DATAW);
extern "C" FindFirstFileFunction importedFindFirstFile __asm__("__imp__FindFirstFileW@8");
HANDLE WINAPI DenyFindFirstFile(LPCWSTR, LPWIN32_FIND_DATAW) {
  SetLastError(ERROR_ACCESS_DENIED);
  return INVALID_HANDLE_VALUE;
}

std::filesystem::path SettingsFile() {
  return platform::Wide(platform::SettingsFilePath(platform::ExecutablePath()));
}

std::string ReadSettings() {
  std::ifstream in(SettingsFile(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteSettings(const std::string& text) {
  std::ofstream(SettingsFile(), std::ios::binary | std::ios::trunc) << text;
}

class PositionStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::error_code ignored;
    std::filesystem::remove(SettingsFile(), ignored);
    application_.Initialize();
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove(SettingsFile(), ignored);
  }

  static ::testing::AssertionResult FormIsAt(int left, int top) {
    if (Form_Main->Left() == left && Form_Main->Top() == top) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the form is at " << Form_Main->Left() << ", "
                                         << Form_Main->Top() << ", not at " << left << ", " << top;
  }

  // Closes the form as the user does, after moving it there if asked.
  static void Close(const std::optional<std::pair<int, int>>& moveTo = std::nullopt) {
    if (moveTo) Form_Main->MoveTo(moveTo->first, moveTo->second);
    platform::TCloseAction action = platform::TCloseAction::caHide;
    Form_Main->FormClose(Form_Main, action);
  }

  platform::TApplication application_;
};

TEST_F(PositionStoreTest, TheFirstRunSavesTheDesignPlace) {
  application_.CreateForm(Form_Main);
  EXPECT_TRUE(FormIsAt(300, 200));
  EXPECT_EQ(ReadSettings(), "[Wexmor]\r\nLeft=300\r\nTop=200\r\n");
}

// The program's path as a launcher that uses long paths may give it: with
// the "\\?\" prefix (which Wine drops before a program sees it).
using GetModuleFileNameFunction = DWORD(WINAPI*)(HMODULE, LPWSTR, DWORD);
extern "C" GetModuleFileNameFunction importedGetModuleFileName __asm__(
    "__imp__GetModuleFileNameW@12");
GetModuleFileNameFunction systemGetModuleFileName = nullptr;
DWORD WINAPI ReportPrefixedPath(HMODULE module, LPWSTR buffer, DWORD size) {
  wchar_t path[MAX_PATH];
  const DWORD length = systemGetModuleFileName(module, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH || size == 0) return 0;
  // Cut to the buffer as the system cuts it, with its size as the answer.
  const std::wstring prefixed = L"\\\\?\\" + std::wstring(path, length);
  const std::size_t copied = std::min<std::size_t>(prefixed.size(), size - 1);
  prefixed.copy(buffer, copied);
  buffer[copied] = L'\0';
  return prefixed.size() < size ? static_cast<DWORD>(prefixed.size()) : size;
}

class PrefixedPathTest : public PositionStoreTest {
 protected:
  PrefixedPathTest() { systemGetModuleFileName = swap_.System(); }

  ImportSlotSwap<GetModuleFileNameFunction> swap_{importedGetModuleFileName, &ReportPrefixedPath};
};

// Such a start reads the stored position, and on the first run makes the
// file, as any other.
TEST_F(PrefixedPathTest, ReadsTheStoredPosition) {
  ASSERT_EQ(platform::ExecutablePath().substr(0, 4), "\\\\?\\");
  WriteSettings("[Wexmor]\r\nLeft=250\r\nTop=80\r\n");
  application_.CreateForm(Form_Main);
  EXPECT_TRUE(FormIsAt(250, 80));
}

TEST_F(PrefixedPathTest, TheFirstRunMakesTheFile) {
  ASSERT_EQ(platform::ExecutablePath().substr(0, 4), "\\\\?\\");
  application_.CreateForm(Form_Main);
  EXPECT_TRUE(FormIsAt(300, 200));
  EXPECT_EQ(ReadSettings(), "[Wexmor]\r\nLeft=300\r\nTop=200\r\n");
}

// The program's path as the system reports it for a copy in a folder so deep
// that the settings file's path is 300 characters long.
std::wstring deepPath;
DWORD WINAPI ReportDeepPath(HMODULE, LPWSTR buffer, DWORD size) {
  const std::size_t copied = std::min<std::size_t>(deepPath.size(), size - 1);
  deepPath.copy(buffer, copied);
  buffer[copied] = L'\0';
  return deepPath.size() < size ? static_cast<DWORD>(deepPath.size()) : size;
}

// Where Windows takes no path that long from the profile functions, a close
// says so, and no file is written anywhere: neither there nor, as Wine's
// profile functions would, under a garbled name in the current folder.
TEST_F(PositionStoreTest, ACloseFromAFolderTooDeepSaysThePathIsTooLong) {
  application_.CreateForm(Form_Main);
  wchar_t current[MAX_PATH];
  ASSERT_NE(GetCurrentDirectoryW(MAX_PATH, current), 0U);
  const std::filesystem::path folder = SettingsFile().parent_path() / "deep";
  deepPath = (folder / std::wstring(300, L'a') / L"Wexmor.exe").wstring();
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  ASSERT_TRUE(std::filesystem::create_directory(folder, error)) << error.message();
  ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
  {
    const ImportSlotSwap<GetModuleFileNameFunction> swap(importedGetModuleFileName,
                                                         &ReportDeepPath);
    const std::string settings = platform::SettingsFilePath(platform::ExecutablePath());
    try {
      Close(std::pair{321, 123});
      ADD_FAILURE() << "no exception";
    } catch (const platform::EIniFileException& e) {
      EXPECT_EQ(e.what(), "Path too long for the settings file: " + settings);
    }
  }
  SetCurrentDirectoryW(current);
  EXPECT_TRUE(std::filesystem::is_empty(folder, error)) << "a file was written in the folder";
  std::filesystem::remove_all(folder, error);
}

// The stored position could not be read at start: the file was still held
// after the wait, or the system could not tell whether it was there at all.
enum class Unread { kHeld, kExistenceUnknown };

class UnreadPositionTest : public PositionStoreTest, public ::testing::WithParamInterface<Unread> {
 protected:
  // Creates the form while the file can't be read.
  void CreateFormUnread() {
    WriteSettings(kStored);
    if (GetParam() == Unread::kHeld) {
      const e2e::ExclusiveHold hold(SettingsFile());
      ASSERT_TRUE(hold.held());
      application_.CreateForm(Form_Main);
    } else {
      const ImportSlotSwap<FindFirstFileFunction> swap(importedFindFirstFile, &DenyFindFirstFile);
      application_.CreateForm(Form_Main);
    }
  }

  static inline const std::string kOther = "[Other]\r\nName=kept\r\n";
  static inline const std::string kStored = kOther + "[Wexmor]\r\nLeft=250\r\nTop=80\r\n";
};

// The form opens where its description puts it, nothing is written at start,
// and a close there leaves the stored position alone.
TEST_P(UnreadPositionTest, AFormLeftWhereItOpenedWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(CreateFormUnread());
  EXPECT_TRUE(FormIsAt(300, 200));
  EXPECT_EQ(ReadSettings(), kStored);
  Close();
  EXPECT_EQ(ReadSettings(), kStored);
}

TEST_P(UnreadPositionTest, AMoveIsSaved) {
  ASSERT_NO_FATAL_FAILURE(CreateFormUnread());
  Close(std::pair{100, 100});  // the read defaults are a place like any other
  EXPECT_EQ(ReadSettings(), kOther + "[Wexmor]\r\nLeft=100\r\nTop=100\r\n");
}

INSTANTIATE_TEST_SUITE_P(Causes, UnreadPositionTest,
                         ::testing::Values(Unread::kHeld, Unread::kExistenceUnknown),
                         [](const auto& param_info) {
                           return std::string(
                               param_info.param == Unread::kHeld ? "Held" : "ExistenceUnknown");
                         });

// --- Without the settings lock ------------------------------------------------

// No lock to be had: another program made an object of its name that we may
// not take, so no copy's turn can be told from another's.
class WithoutTheLockTest : public PositionStoreTest {
 protected:
  NoMutexToBeHad noMutex_;
};

// The first run makes no file (another copy may be making it); the form
// opens at its design place, and a close there writes nothing either.
TEST_F(WithoutTheLockTest, TheFirstRunMakesNoFile) {
  application_.CreateForm(Form_Main);
  EXPECT_TRUE(FormIsAt(300, 200));
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
  EXPECT_NO_THROW(Close());
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

// The file is read as ever, but a close loses this session's place rather
// than write without its turn, and says so.
TEST_F(WithoutTheLockTest, ACloseKeepsTheFileAndSaysSo) {
  const std::string stored = "[Other]\r\nName=kept\r\n[Wexmor]\r\nLeft=250\r\nTop=80\r\n";
  WriteSettings(stored);
  application_.CreateForm(Form_Main);
  EXPECT_TRUE(FormIsAt(250, 80));
  try {
    Close(std::pair{321, 123});
    ADD_FAILURE() << "no exception";
  } catch (const platform::EIniFileException& e) {
    EXPECT_EQ(e.what(), "Unable to write to " + platform::Utf8(SettingsFile().wstring()));
  }
  EXPECT_EQ(ReadSettings(), stored);
}

// --- A desk of several monitors ------------------------------------------------

// What the monitor functions report in place of the session's one screen.
struct Monitor {
  RECT bounds;
  RECT work;  // without the taskbar
};

// The main monitor with its taskbar along the bottom, one to its left and
// one to its right, each a different size.
constexpr Monitor kLeftMonitor{{-1920, 0, 0, 1200}, {-1920, 0, 0, 1200}};
constexpr Monitor kMainMonitor{{0, 0, 1280, 1024}, {0, 0, 1280, 984}};
constexpr Monitor kRightMonitor{{1280, 0, 3200, 1080}, {1280, 0, 3200, 1080}};

std::vector<Monitor> attached;

// A monitor's handle is its place in `attached`, counted from 1.
HMONITOR HandleOf(std::size_t index) { return reinterpret_cast<HMONITOR>(index + 1); }

// How far apart two rectangles are, squared; 0 if they meet.
std::int64_t GapSquared(const RECT& a, const RECT& b) {
  const std::int64_t dx = std::max<std::int64_t>({0, b.left - a.right, a.left - b.right});
  const std::int64_t dy = std::max<std::int64_t>({0, b.top - a.bottom, a.top - b.bottom});
  return dx * dx + dy * dy;
}

using MonitorFromRectFunction = HMONITOR(WINAPI*)(LPCRECT, DWORD);
extern "C" MonitorFromRectFunction importedMonitorFromRect __asm__("__imp__MonitorFromRect@8");
HMONITOR WINAPI AttachedMonitorFromRect(LPCRECT rect, DWORD flags) {
  std::optional<std::size_t> nearest;
  for (std::size_t i = 0; i < attached.size(); ++i) {
    RECT common{};
    if (IntersectRect(&common, rect, &attached[i].bounds)) return HandleOf(i);
    if (!nearest ||
        GapSquared(*rect, attached[i].bounds) < GapSquared(*rect, attached[*nearest].bounds)) {
      nearest = i;
    }
  }
  return flags == MONITOR_DEFAULTTONEAREST && nearest ? HandleOf(*nearest) : nullptr;
}

using GetMonitorInfoFunction = BOOL(WINAPI*)(HMONITOR, LPMONITORINFO);
extern "C" GetMonitorInfoFunction importedGetMonitorInfo __asm__("__imp__GetMonitorInfoW@8");
BOOL WINAPI AttachedMonitorInfo(HMONITOR monitor, LPMONITORINFO info) {
  const auto index = reinterpret_cast<std::size_t>(monitor) - 1;
  if (index >= attached.size() || info->cbSize < sizeof(MONITORINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  info->rcMonitor = attached[index].bounds;
  info->rcWork = attached[index].work;
  info->dwFlags = index == 0 ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}

using EnumDisplayMonitorsFunction = BOOL(WINAPI*)(HDC, LPCRECT, MONITORENUMPROC, LPARAM);
extern "C" EnumDisplayMonitorsFunction importedEnumDisplayMonitors __asm__(
    "__imp__EnumDisplayMonitors@16");
BOOL WINAPI EnumAttachedMonitors(HDC, LPCRECT, MONITORENUMPROC callback, LPARAM data) {
  for (std::size_t i = 0; i < attached.size(); ++i) {
    RECT bounds = attached[i].bounds;
    if (!callback(HandleOf(i), nullptr, &bounds, data)) break;
  }
  return TRUE;
}

class MonitorsTest : public PositionStoreTest {
 protected:
  // Creates the form from a file that holds `left`, `top`, with the monitors
  // of `desk` attached.
  void CreateFormOn(const std::vector<Monitor>& desk, int left, int top) {
    attached = desk;
    stored_ =
        "[Wexmor]\r\nLeft=" + std::to_string(left) + "\r\nTop=" + std::to_string(top) + "\r\n";
    WriteSettings(stored_);
    const ImportSlotSwap<MonitorFromRectFunction> fromRect(importedMonitorFromRect,
                                                           &AttachedMonitorFromRect);
    const ImportSlotSwap<GetMonitorInfoFunction> info(importedGetMonitorInfo, &AttachedMonitorInfo);
    const ImportSlotSwap<EnumDisplayMonitorsFunction> all(importedEnumDisplayMonitors,
                                                          &EnumAttachedMonitors);
    application_.CreateForm(Form_Main);
  }

  std::string stored_;
};

// The test form's outer width at 96 dpi, and the system's frame and small
// caption (Wine 8 draws a caption 16 high, Wine 10 one 18 high): so the part
// of the caption left of the close box starts a frame in and is the width
// less two frames and a caption long.
constexpr int kWidth = 222;
const int kFrame = GetSystemMetrics(SM_CYFIXEDFRAME);
const int kCaption = GetSystemMetrics(SM_CYSMCAPTION);
const int kGrip = kWidth - 2 * kFrame - kCaption;

// A place where enough of the caption shows on a monitor that is attached:
// the caption's whole height and as much of its length, left of the close
// box, in the monitor's work area.
struct Shown {
  const char* name;
  int left;
  int top;
};

class ShownPlaceTest : public MonitorsTest, public ::testing::WithParamInterface<Shown> {};

TEST_P(ShownPlaceTest, IsKept) {
  ASSERT_NO_FATAL_FAILURE(
      CreateFormOn({kMainMonitor, kLeftMonitor, kRightMonitor}, GetParam().left, GetParam().top));
  EXPECT_TRUE(FormIsAt(GetParam().left, GetParam().top));
  Close();
  EXPECT_EQ(ReadSettings(), stored_);
}

INSTANTIATE_TEST_SUITE_P(
    Places, ShownPlaceTest,
    ::testing::Values(Shown{"OnTheRightMonitor", 2000, 300}, Shown{"OnTheLeftMonitor", -1000, 200},
                      Shown{"AcrossTwoMonitors", 1200, 500},
                      Shown{"PartlyOffTheLeftMonitor", -1950, 300},
                      // The caption just above the taskbar, the rest behind it.
                      Shown{"CaptionJustAboveTheTaskbar", 300, 984 - kFrame - kCaption},
                      // Just a caption's height of it, at the left edge of the desk.
                      Shown{"EnoughCaptionAtTheLeftEdge", -1920 - kFrame - kGrip + kCaption, 300}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A place where too little of the caption would show to take hold of (a
// monitor no longer attached, or a sliver left on one), and the window's
// outer edges that the nearest monitor's work area then holds it to.
struct OutOfReach {
  const char* name;
  int left;
  int top;
  std::optional<int> expectedLeft = std::nullopt;
  std::optional<int> expectedTop = std::nullopt;
  std::optional<int> expectedRight = std::nullopt;
  std::optional<int> expectedBottom = std::nullopt;
};

class OutOfReachPlaceTest : public MonitorsTest,
                            public ::testing::WithParamInterface<OutOfReach> {};

TEST_P(OutOfReachPlaceTest, MovesIntoTheNearestWorkAreaAndTheFileKeepsIt) {
  const OutOfReach& place = GetParam();
  ASSERT_NO_FATAL_FAILURE(
      CreateFormOn({kMainMonitor, kLeftMonitor, kRightMonitor}, place.left, place.top));
  RECT rect{};
  ASSERT_TRUE(GetWindowRect(Form_Main->Handle(), &rect));
  ASSERT_EQ(rect.right - rect.left, kWidth) << "the places assume the form's width";
  const auto expect_edge = [](LONG edge, std::optional<int> expected, const char* name) {
    if (expected) {
      EXPECT_EQ(edge, *expected) << name;
    }
  };
  expect_edge(rect.left, place.expectedLeft, "left");
  expect_edge(rect.top, place.expectedTop, "top");
  expect_edge(rect.right, place.expectedRight, "right");
  expect_edge(rect.bottom, place.expectedBottom, "bottom");
  Close();
  EXPECT_EQ(ReadSettings(), stored_);
}

INSTANTIATE_TEST_SUITE_P(Places, OutOfReachPlaceTest,
                         ::testing::Values(
                             // Where a monitor was that is gone.
                             OutOfReach{.name = "FarBeyondTheRightMonitor",
                                        .left = 5000,
                                        .top = 1050,
                                        .expectedRight = 3200,
                                        .expectedBottom = 1080},
                             OutOfReach{.name = "BelowTheMainMonitor",
                                        .left = 400,
                                        .top = 1100,
                                        .expectedLeft = 400,
                                        .expectedBottom = 984},
                             // A sliver on a monitor that is there.
                             OutOfReach{.name = "TheBottomRightCorner",
                                        .left = 3199,
                                        .top = 1079,
                                        .expectedRight = 3200,
                                        .expectedBottom = 1080},
                             OutOfReach{.name = "TenRowsAtTheBottom",
                                        .left = 2000,
                                        .top = 1070,
                                        .expectedLeft = 2000,
                                        .expectedBottom = 1080},
                             OutOfReach{.name = "FivePixelsAtTheLeftEdge",
                                        .left = -1920 - kWidth + 5,
                                        .top = 300,
                                        .expectedLeft = -1920,
                                        .expectedTop = 300},
                             // The close box and the frame beside it, which drag nothing.
                             OutOfReach{.name = "OnlyTheCloseBoxAtTheLeftEdge",
                                        .left = -1920 - kFrame - kGrip,
                                        .top = 300,
                                        .expectedLeft = -1920},
                             OutOfReach{.name = "CaptionOnePixelShortAtTheLeftEdge",
                                        .left = -1920 - kFrame - kGrip + kCaption - 1,
                                        .top = 300,
                                        .expectedLeft = -1920},
                             // Above the taskbar: the one row that shows of it, or all of the
                             // caption but its last row.
                             OutOfReach{.name = "OneRowAboveTheTaskbar",
                                        .left = 300,
                                        .top = 983,
                                        .expectedLeft = 300,
                                        .expectedBottom = 984},
                             OutOfReach{.name = "CaptionOneRowIntoTheTaskbar",
                                        .left = 300,
                                        .top = 984 - kFrame - kCaption + 1,
                                        .expectedBottom = 984}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
