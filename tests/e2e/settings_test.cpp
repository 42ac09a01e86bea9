// The settings file beside the exe: where the form opens, what a close
// writes, which file a renamed copy uses, and what the user sees when the
// file can't be written.
//
// Files are written as Windows writes them (CRLF, no blank lines), because
// the profile functions rewrite a file in that form and the tests compare the
// whole text.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/settings_lock.h"
#include "platform/file_lock.h"
#include "platform/ini_file.h"
#include "tests/e2e/close_paths.h"
#include "tests/e2e/running_wexmor.h"
#include "tests/e2e/wexmor_test.h"
#include "tests/support/bounded_wait.h"
#include "tests/support/clipboard_access.h"
#include "tests/support/file_hold.h"
#include "tests/support/unix_link.h"
#include "tests/support/user_input.h"
#include "tests/support/window_query.h"

namespace e2e {
namespace {

std::string settings_with(const std::string& left, const std::string& top) {
  return "[Wexmor]\r\nLeft=" + left + "\r\nTop=" + top + "\r\n";
}

const std::string kFirstRunSettings = settings_with("100", "100");

POINT position_of(HWND window) {
  const RECT rect = window_rect(window);
  return {rect.left, rect.top};
}

::testing::AssertionResult is_at(HWND window, int left, int top) {
  const POINT at = position_of(window);
  if (at.x == left && at.y == top) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the form is at " << at.x << ", " << at.y << ", not at " << left << ", " << top;
}

// Moves the form as a drag would leave it: its outer top-left corner there.
void move_form(HWND form, int left, int top) {
  SetWindowPos(form, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Launch launch_with_settings(const std::string& text) {
  Launch launch;
  launch.files.emplace_back("Wexmor.ini", text);
  return launch;
}

// "Unable to write to Z:\...\Wexmor.ini." for this program's settings file.
std::wstring unable_to_write(const RunningWexmor& app) {
  return L"Unable to write to " + app.settings_file().wstring() + L".";
}

// Puts a directory in the place of a settings file that the program has
// read: from then on every write to it fails, even for root.
::testing::AssertionResult make_unwritable(const std::filesystem::path& settings) {
  std::error_code error;
  if (!std::filesystem::remove(settings, error) ||
      !std::filesystem::create_directory(settings, error)) {
    return ::testing::AssertionFailure() << "cannot replace the settings file: " << error.message();
  }
  return ::testing::AssertionSuccess();
}

// Closes the ordinary way and waits for the process to end.
void close_and_wait(RunningWexmor& app, ClosePath path = ClosePath::kCloseMessage) {
  ASSERT_NO_FATAL_FAILURE(close_by(app, path));
  ASSERT_TRUE(app.wait_for_exit()) << "the process is still running";
}

// --- Where the form opens, and what the first run writes ---------------------

TEST(SettingsFileTest, FirstStartCreatesTheFileAtTheDefaultPlace) {
  RunningWexmor app;
  ASSERT_TRUE(app.started()) << app.failure();
  // Written before the form showed, not only at close.
  EXPECT_EQ(app.settings_text(), kFirstRunSettings);
  EXPECT_TRUE(is_at(app.form(), 100, 100));
  ASSERT_NO_FATAL_FAILURE(close_and_wait(app));
  EXPECT_EQ(app.settings_text(), kFirstRunSettings);
}

// A file that exists is only read at start, never rewritten, however little
// of the position it holds.
struct PartialSettings {
  const char* name;
  const char* text;
  int left;
  int top;
};

class PartialSettingsTest : public ::testing::TestWithParam<PartialSettings> {};

TEST_P(PartialSettingsTest, MissingKeysTakeTheDefault) {
  const auto& param = GetParam();
  RunningWexmor app(launch_with_settings(param.text));
  ASSERT_TRUE(app.started()) << app.failure();
  EXPECT_TRUE(is_at(app.form(), param.left, param.top));
  EXPECT_EQ(app.settings_text(), param.text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PartialSettingsTest,
    ::testing::Values(PartialSettings{"OnlyLeft", "[Wexmor]\r\nLeft=250\r\n", 250, 100},
                      PartialSettings{"OnlyTop", "[Wexmor]\r\nTop=80\r\n", 100, 80},
                      PartialSettings{"OtherSection", "[Other]\r\nLeft=250\r\nTop=80\r\n", 100,
                                      100},
                      PartialSettings{"Empty", "", 100, 100}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// --- Saving at close -----------------------------------------------------------

class SavedAtCloseTest : public ::testing::TestWithParam<ClosePath> {};

TEST_P(SavedAtCloseTest, OpensWhereSavedAndSavesWhereMoved) {
  RunningWexmor app(launch_with_settings(settings_with("250", "80")));
  ASSERT_TRUE(app.started()) << app.failure();
  EXPECT_TRUE(is_at(app.form(), 250, 80));

  move_form(app.form(), 300, 90);
  ASSERT_TRUE(is_at(app.form(), 300, 90)) << "the driver could not move the form";
  // Nothing is written while the program runs.
  EXPECT_EQ(app.settings_text(), settings_with("250", "80"));

  ASSERT_NO_FATAL_FAILURE(close_and_wait(app, GetParam()));
  EXPECT_EQ(app.settings_text(), settings_with("300", "90"));
}

INSTANTIATE_TEST_SUITE_P(Paths, SavedAtCloseTest, ::testing::ValuesIn(kClosePaths),
                         ClosePathName());

// The window left open all day keeps its last place when Windows logs off
// or shuts down.
TEST(SettingsFileTest, EndOfSessionSavesThePositionAndEnds) {
  RunningWexmor app(launch_with_settings(settings_with("250", "80")));
  ASSERT_TRUE(app.started()) << app.failure();
  move_form(app.form(), 321, 123);
  ASSERT_TRUE(is_at(app.form(), 321, 123)) << "the driver could not move the form";
  EXPECT_TRUE(log_off({app.process_id()}, SessionEnd::kEndInTurn).all_agreed())
      << "the program refused to let the session end";
  ASSERT_TRUE(app.wait_for_exit()) << "the process is still running";
  EXPECT_EQ(app.settings_text(), settings_with("321", "123"));
}

// No box may hold up the end of the session: a save that fails then is let go.
TEST(SettingsFileTest, EndOfSessionWithAnUnwritableFileShowsNoBox) {
  RunningWexmor app(launch_with_settings(settings_with("250", "80")));
  ASSERT_TRUE(app.started()) << app.failure();
  ASSERT_TRUE(make_unwritable(app.settings_file()));
  EXPECT_TRUE(log_off({app.process_id()}, SessionEnd::kEndInTurn).all_agreed());
  EXPECT_TRUE(app.wait_for_exit()) << "the process is still running";
  EXPECT_EQ(app.wait_for_error_box(0), nullptr);
}

TEST(SettingsFileTest, SaveLeavesTheRestOfTheFileAsItWas) {
  // Keys before, between and after ours, and a later section with keys of
  // the same names that must not be the ones written.
  const auto file = [](const std::string& left, const std::string& top) {
    return "[Before]\r\nName=Value with spaces\r\nLeft=1\r\n"
           "[Wexmor]\r\nColour=red\r\nLeft=" +
           left + "\r\nMiddle=$10\r\nTop=" + top +
           "\r\nAfter=\r\n"
           "[After]\r\nLeft=7\r\nTop=8\r\n";
  };
  RunningWexmor app(launch_with_settings(file("250", "80")));
  ASSERT_TRUE(app.started()) << app.failure();
  EXPECT_TRUE(is_at(app.form(), 250, 80));
  move_form(app.form(), 300, 90);
  ASSERT_NO_FATAL_FAILURE(close_and_wait(app));
  EXPECT_EQ(app.settings_text(), file("300", "90"));
}

// --- A settings file that another program holds ---------------------------------

// Held for a moment, as a backup or sync tool holds it: the start waits.
TEST(HeldSettingsFileTest, AMomentsHoldAtStartIsWaitedFor) {
  Launch launch = launch_with_settings(settings_with("250", "80"));
  launch.hold_settings_ms = 1000;
  RunningWexmor app(launch);
  ASSERT_TRUE(app.started()) << app.failure();
  EXPECT_TRUE(is_at(app.form(), 250, 80));
}

// Held past the wait: the form opens at the default place, and what the file
// holds is not overwritten with it, though the file is free again at close.
// The hold lasts until the form shows, which is after the start gave up on
// the file, however slowly the machine starts the program.
TEST(HeldSettingsFileTest, APositionThatCouldNotBeReadIsNotOverwritten) {
  const std::string stored = "[Other]\r\nName=kept\r\n" + settings_with("250", "80");
  Launch launch = launch_with_settings(stored);
  launch.hold_settings_ms = INFINITE;
  RunningWexmor app(launch);
  ASSERT_TRUE(app.started()) << app.failure();
  app.release_settings();
  EXPECT_TRUE(is_at(app.form(), 100, 100));
  ASSERT_NO_FATAL_FAILURE(close_and_wait(app));
  EXPECT_EQ(app.settings_text(), stored);
}

TEST(HeldSettingsFileTest, AMoveAfterAnUnreadablePositionIsSaved) {
  const std::string stored = "[Other]\r\nName=kept\r\n" + settings_with("250", "80");
  Launch launch = launch_with_settings(stored);
  launch.hold_settings_ms = INFINITE;
  RunningWexmor app(launch);
  ASSERT_TRUE(app.started()) << app.failure();
  app.release_settings();
  move_form(app.form(), 321, 123);
  ASSERT_NO_FATAL_FAILURE(close_and_wait(app));
  EXPECT_EQ(app.settings_text(), "[Other]\r\nName=kept\r\n" + settings_with("321", "123"));
}

// Held with read sharing just as the user closes: the close waits, then saves
// the move, with no box.
TEST(HeldSettingsFileTest, AMomentsHoldAtCloseIsWaitedFor) {
  const std::string other = "[Other]\r\nName=kept\r\n";
  RunningWexmor app(launch_with_settings(other + settings_with("250", "80")));
  ASSERT_TRUE(app.started()) << app.failure();
  move_form(app.form(), 321, 123);
  const ExclusiveHold hold(app.settings_file(), 1000, FILE_SHARE_READ);
  ASSERT_TRUE(hold.held());
  PostMessageW(app.form(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(app.wait_for_exit())
      << (app.wait_for_error_box(0) != nullptr ? "an error box showed" : "still running");
  EXPECT_EQ(app.settings_text(), other + settings_with("321", "123"));
}

// Still held after the wait: the box says so, and the file is as it was.
TEST(HeldSettingsFileTest, AHoldPastTheWaitAtCloseShowsTheBoxAndKeepsTheFile) {
  const std::string stored = "[Other]\r\nName=kept\r\n" + settings_with("250", "80");
  RunningWexmor app(launch_with_settings(stored));
  ASSERT_TRUE(app.started()) << app.failure();
  move_form(app.form(), 321, 123);
  {
    const ExclusiveHold hold(app.settings_file(), INFINITE, FILE_SHARE_READ);
    ASSERT_TRUE(hold.held());
    PostMessageW(app.form(), WM_CLOSE, 0, 0);
    HWND box = app.wait_for_error_box();
    ASSERT_NE(box, nullptr) << "no error box";
    EXPECT_EQ(error_box_message(box), unable_to_write(app));
    ASSERT_TRUE(dismiss(box));
    EXPECT_TRUE(app.wait_for_exit()) << "the process is still running after OK";
  }
  EXPECT_EQ(app.settings_text(), stored);
}

// Another program keeps the lock for good (a copy that hangs while it holds
// it, perhaps making the file), and there is no file yet: the start waits
// for the lock once and makes no file, and a close there writes none.
TEST(HeldSettingsFileTest, AFirstStartBesideALockKeptForGoodWaitsOnceAndMakesNoFile) {
  RunningWexmor first;
  ASSERT_TRUE(first.started()) << first.failure();
  std::error_code error;
  ASSERT_TRUE(std::filesystem::remove(first.settings_file(), error)) << error.message();
  const platform::FileLock kept(first.settings_file().wstring(), kSettingsLockFamily,
                                platform::Deadline::In(0));
  ASSERT_TRUE(kept.Held());

  Launch beside;
  beside.beside = &first;
  const ULONGLONG start = GetTickCount64();
  RunningWexmor app(beside);
  const ULONGLONG waited = GetTickCount64() - start;
  ASSERT_TRUE(app.started()) << app.failure();
  const DWORD lock_ms = platform::TIniFile::kUsualWaits.lockMs;
  EXPECT_GE(waited, lock_ms) << "the start did not wait for the lock";
  EXPECT_LT(waited, 2 * lock_ms) << "the start waited for the lock twice";
  EXPECT_TRUE(is_at(app.form(), 100, 100));
  EXPECT_EQ(app.settings_text(), std::nullopt);
  ASSERT_NO_FATAL_FAILURE(close_and_wait(app));
  EXPECT_EQ(app.wait_for_error_box(0), nullptr);
  EXPECT_EQ(app.settings_text(), std::nullopt);
}

// --- How stored texts are read -------------------------------------------------

// Both keys hold the same text as stored in the file (but where Top holds
// 300, so that a negative Left puts the window partly off the left edge with
// its caption on the screen); the form's place shows what was read, and the
// close writes it back as a plain decimal.
struct StoredValue {
  const char* name;
  const char* text;
  int read_as;
  bool left_only = false;
};

class StoredValueTest : public ::testing::TestWithParam<StoredValue> {};

TEST_P(StoredValueTest, ReadsAsAnIntegerAndSavesAsDecimal) {
  const auto& param = GetParam();
  const char* top_text = param.left_only ? "300" : param.text;
  const int top = param.left_only ? 300 : param.read_as;
  RunningWexmor app(launch_with_settings(settings_with(param.text, top_text)));
  ASSERT_TRUE(app.started()) << app.failure();
  EXPECT_TRUE(is_at(app.form(), param.read_as, top));
  ASSERT_NO_FATAL_FAILURE(close_and_wait(app));
  EXPECT_EQ(app.settings_text(), settings_with(std::to_string(param.read_as), std::to_string(top)));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StoredValueTest,
    ::testing::Values(StoredValue{"Decimal", "250", 250}, StoredValue{"PlusSign", "+250", 250},
                      StoredValue{"ZeroX", "0x1F4", 500}, StoredValue{"ZeroCapitalX", "0X1F4", 500},
                      StoredValue{"Dollar", "$1F4", 500}, StoredValue{"BareX", "x1F4", 500},
                      StoredValue{"Negative", "-20", -20, true},
                      StoredValue{"AllBitsHex", "$FFFFFFFF", -1},
                      StoredValue{"Fraction", "250.0", 100}, StoredValue{"Letters", "abc", 100},
                      StoredValue{"Beyond32Bits", "2147483648", 100},
                      StoredValue{"Empty", "", 100}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// --- A place out of reach ------------------------------------------------------

// The session's one monitor, as Windows reports it to the program too.
MONITORINFO main_monitor() {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
  return info;
}

bool lies_within(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The places below assume a 1280 x 1024 screen and the form 231 pixels wide
// outside, as at 96 dpi, with the system's frame and small caption (Wine 8
// draws a caption 16 high, Wine 10 one 18 high): so the caption's part left
// of the close box starts a frame in and is 231 less two frames and a
// caption long.
constexpr int kFormWidth = 231;
const int kFrame = GetSystemMetrics(SM_CYFIXEDFRAME);
const int kCaption = GetSystemMetrics(SM_CYSMCAPTION);
const int kGrip = kFormWidth - 2 * kFrame - kCaption;

::testing::AssertionResult is_the_assumed_desk(const RunningWexmor& app) {
  const MONITORINFO monitor = main_monitor();
  if (monitor.rcMonitor.right != 1280 || monitor.rcMonitor.bottom != 1024) {
    return ::testing::AssertionFailure() << "the places assume a 1280 x 1024 screen";
  }
  const RECT rect = window_rect(app.form());
  POINT client{0, 0};
  ClientToScreen(app.form(), &client);
  if (width(rect) != kFormWidth || client.x - rect.left != kFrame ||
      client.y - rect.top != kFrame + kCaption) {
    return ::testing::AssertionFailure()
           << "the places assume a form " << kFormWidth << " wide with a frame of " << kFrame
           << " and a caption " << kCaption << " high; it is " << width(rect)
           << " wide, its client "
           << "area " << client.x - rect.left << ", " << client.y - rect.top << " in";
  }
  return ::testing::AssertionSuccess();
}

// Where the window's edge is expected on one axis, once it is brought into
// view: where it was stored, or against the work area's near or far edge.
enum class Edge { kAsStored, kNear, kFar };

struct OutOfReach {
  const char* name;
  int left;
  int top;
  Edge horizontal;
  Edge vertical;
};

// The left or top that the window is expected at on one axis.
int expected_start(Edge edge, int stored, int length, LONG area_start, LONG area_end) {
  switch (edge) {
    case Edge::kNear:
      return area_start;
    case Edge::kFar:
      return area_end - length;
    case Edge::kAsStored:
      break;
  }
  return stored;
}

class OutOfReachTest : public ::testing::TestWithParam<OutOfReach> {};

// Stored where too little of the caption would show to take hold of it (on
// a monitor that is no longer attached, or a sliver at the screen's edge or
// above the taskbar): it opens at the nearest place where all of it shows,
// and a close there leaves the stored place in the file, byte for byte.
TEST_P(OutOfReachTest, OpensWhollyInViewAndTheFileKeepsItsPlace) {
  const OutOfReach& param = GetParam();
  const std::string stored = "[Other]\r\nName=kept\r\n" +
                             settings_with(std::to_string(param.left), std::to_string(param.top));
  RunningWexmor app(launch_with_settings(stored));
  ASSERT_TRUE(app.started()) << app.failure();
  ASSERT_TRUE(is_the_assumed_desk(app));

  const RECT rect = window_rect(app.form());
  const RECT& work = main_monitor().rcWork;
  EXPECT_TRUE(lies_within(rect, work)) << "the form is at " << rect.left << ", " << rect.top
                                       << " to " << rect.right << ", " << rect.bottom;
  EXPECT_TRUE(is_at(
      app.form(), expected_start(param.horizontal, param.left, width(rect), work.left, work.right),
      expected_start(param.vertical, param.top, height(rect), work.top, work.bottom)));

  ASSERT_NO_FATAL_FAILURE(close_and_wait(app));
  EXPECT_EQ(app.settings_text(), stored);
}

INSTANTIATE_TEST_SUITE_P(
    Places, OutOfReachTest,
    ::testing::Values(OutOfReach{"FarBelowRight", 5000, 5000, Edge::kFar, Edge::kFar},
                      OutOfReach{"FarAboveLeft", -5000, -5000, Edge::kNear, Edge::kNear},
                      OutOfReach{"FarRight", 5000, 100, Edge::kFar, Edge::kAsStored},
                      OutOfReach{"JustPastTheRightEdge", 1280, 100, Edge::kFar, Edge::kAsStored},
                      OutOfReach{"JustPastTheBottom", 100, 1024, Edge::kAsStored, Edge::kFar},
                      OutOfReach{"OnePixelAtTheBottomRight", 1279, 1023, Edge::kFar, Edge::kFar},
                      OutOfReach{"OnePixelAtTheRight", 1279, 300, Edge::kFar, Edge::kAsStored},
                      OutOfReach{"FivePixelsAtTheLeftEdge", 5 - kFormWidth, 300, Edge::kNear,
                                 Edge::kAsStored},
                      // The close box and the frame beside it show, which drag nothing.
                      OutOfReach{"OnlyTheCloseBoxAtTheLeftEdge", -kFrame - kGrip, 300, Edge::kNear,
                                 Edge::kAsStored},
                      OutOfReach{"CaptionOneRowShortAtTheBottom", 300, 1024 - kFrame - kCaption + 1,
                                 Edge::kAsStored, Edge::kFar}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Where enough of the caption shows (its whole height, and as much of its
// length left of the close box), it opens as stored.
struct CaptionShown {
  const char* name;
  int left;
  int top;
};

class CaptionShownTest : public ::testing::TestWithParam<CaptionShown> {};

TEST_P(CaptionShownTest, OpensAsStored) {
  const CaptionShown& param = GetParam();
  const std::string stored = settings_with(std::to_string(param.left), std::to_string(param.top));
  RunningWexmor app(launch_with_settings(stored));
  ASSERT_TRUE(app.started()) << app.failure();
  ASSERT_TRUE(is_the_assumed_desk(app));
  EXPECT_TRUE(is_at(app.form(), param.left, param.top));
  ASSERT_NO_FATAL_FAILURE(close_and_wait(app));
  EXPECT_EQ(app.settings_text(), stored);
}

INSTANTIATE_TEST_SUITE_P(
    Places, CaptionShownTest,
    ::testing::Values(CaptionShown{"OffTheLeftEdge", -20, 300},
                      CaptionShown{"CaptionAtTheBottomEdge", 300, 1024 - kFrame - kCaption},
                      CaptionShown{"EnoughCaptionAtTheRightEdge", 1280 - kFrame - kCaption, 300},
                      CaptionShown{"EnoughCaptionAtTheLeftEdge", kCaption - kFrame - kGrip, 300}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// In a desktop with a taskbar along the bottom (40 pixels high: the work area
// ends at 984), run in the session's prefix whose desktop has one. The row
// of the window that shows above the taskbar is not enough; the caption just
// above it is.
TEST(TaskbarDeskTest, TheDesktopHasATaskbar) {
  const MONITORINFO monitor = main_monitor();
  EXPECT_EQ(monitor.rcMonitor.bottom, 1024);
  EXPECT_EQ(monitor.rcWork.bottom, 984) << "the test desktop has no taskbar: see wine-session";
}

INSTANTIATE_TEST_SUITE_P(
    TaskbarDesk, OutOfReachTest,
    ::testing::Values(OutOfReach{"OneRowAboveTheTaskbar", 300, 983, Edge::kAsStored, Edge::kFar},
                      OutOfReach{"CaptionOneRowIntoTheTaskbar", 300, 984 - kFrame - kCaption + 1,
                                 Edge::kAsStored, Edge::kFar}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

INSTANTIATE_TEST_SUITE_P(TaskbarDesk, CaptionShownTest,
                         ::testing::Values(CaptionShown{"CaptionJustAboveTheTaskbar", 300,
                                                        984 - kFrame - kCaption}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Brought into view, then moved by the user: the new place is saved.
TEST(OffScreenMoveTest, AMoveAfterwardsIsSaved) {
  RunningWexmor app(launch_with_settings(settings_with("5000", "5000")));
  ASSERT_TRUE(app.started()) << app.failure();
  move_form(app.form(), 321, 123);
  ASSERT_TRUE(is_at(app.form(), 321, 123)) << "the driver could not move the form";
  ASSERT_NO_FATAL_FAILURE(close_and_wait(app));
  EXPECT_EQ(app.settings_text(), settings_with("321", "123"));
}

// --- A renamed copy ------------------------------------------------------------

TEST(SettingsFileTest, RenamedCopyCreatesItsOwnFile) {
  Launch launch;
  launch.exe_name = "Grid.exe";
  RunningWexmor app(launch);
  ASSERT_TRUE(app.started()) << app.failure();
  EXPECT_EQ(app.settings_file().filename().string(), "Grid.ini");
  EXPECT_EQ(app.settings_text(), kFirstRunSettings);
  ASSERT_NO_FATAL_FAILURE(close_and_wait(app));
  std::error_code error;
  EXPECT_FALSE(std::filesystem::exists(app.directory() / "Wexmor.ini", error));
}

TEST(SettingsFileTest, RenamedCopyReadsAndSavesItsOwnFileOnly) {
  const std::string decoy = settings_with("20", "30");
  Launch launch;
  launch.exe_name = "Grid.exe";
  launch.files = {{"Grid.ini", settings_with("250", "80")}, {"Wexmor.ini", decoy}};
  RunningWexmor app(launch);
  ASSERT_TRUE(app.started()) << app.failure();
  EXPECT_TRUE(is_at(app.form(), 250, 80));
  move_form(app.form(), 300, 90);
  ASSERT_NO_FATAL_FAILURE(close_and_wait(app));
  EXPECT_EQ(app.settings_text(), settings_with("300", "90"));
  EXPECT_EQ(file_text(app.directory() / "Wexmor.ini"), decoy);
}

// --- Several copies in one folder ------------------------------------------------

// What the user keeps in the file besides the position, before, inside and
// after our section, and as much again as `filler_bytes` of other keys: every
// save must keep all of it.
std::string shared_settings(int left, int top, std::size_t filler_bytes = 0) {
  std::string filler;
  for (int key = 0; filler.size() < filler_bytes; ++key) {
    filler += "key" + std::to_string(key) + "=a value kept by another program\r\n";
  }
  return "[First]\r\na=1\r\n[Wexmor]\r\nTheme=dark\r\nLeft=" + std::to_string(left) +
         "\r\nTop=" + std::to_string(top) + "\r\n[User]\r\nnote=keep me\r\n" + filler;
}

using Copies = std::vector<std::unique_ptr<RunningWexmor>>;

// "Close all windows" on the taskbar group: each copy's taskbar button gets
// its Close at once.
void close_all(const Copies& copies) {
  for (const auto& copy : copies) close_by(*copy, ClosePath::kSysCloseToApplication);
}

// Windows ends the session for every copy at once: each is asked, then all
// are told without waiting for one another.
void end_session_for_all(const Copies& copies) {
  std::vector<DWORD> process_ids;
  for (const auto& copy : copies) process_ids.push_back(copy->process_id());
  log_off(process_ids, SessionEnd::kEndAtOnce);
}

// How copies end together, and what the test does besides.
struct Together {
  void (*end_all)(const Copies&);
  // Every second copy through a symbolic link to the folder, as from a
  // shortcut that names the folder another way.
  bool through_link = false;
  // The test process keeps the file's lock from before the end on, as a
  // copy that hangs would: no copy may write.
  bool lock_kept = false;
  std::size_t filler_bytes = 0;
};

// The error box of each copy that closed without its turn, dismissed: the
// box names the file.
void dismiss_each_box(const Copies& copies) {
  for (std::size_t i = 0; i < copies.size(); ++i) {
    HWND box = copies[i]->wait_for_error_box();
    ASSERT_NE(box, nullptr) << "copy " << i << " showed no box";
    EXPECT_EQ(error_box_message(box), unable_to_write(*copies[i]));
    ASSERT_TRUE(dismiss(box));
  }
}

// Starts `count` copies of Wexmor from one folder, moves copy i to 500 + i,
// 600 + i, ends them all within a moment with `together.end_all`, and
// checks that the file keeps everything else and holds either the place it
// had or one copy's whole place.
void end_copies_together(int count, const Together& together) {
  const std::string stored = shared_settings(250, 80, together.filler_bytes);
  Copies copies;
  copies.push_back(std::make_unique<RunningWexmor>(launch_with_settings(stored)));
  ASSERT_TRUE(copies.front()->started()) << "copy 0: " << copies.front()->failure();
  // Removed before the copies go, which would otherwise clear the folder
  // through it.
  std::optional<UnixSymlink> link;
  if (together.through_link) {
    link.emplace(copies.front()->directory());
    ASSERT_TRUE(link->made()) << "no symbolic link to " << copies.front()->directory();
  }
  for (int i = 1; i < count; ++i) {
    Launch beside;
    beside.beside = copies.front().get();
    if (together.through_link && i % 2 == 1) beside.through = link->path();
    copies.push_back(std::make_unique<RunningWexmor>(beside));
  }
  for (int i = 0; i < count; ++i) {
    RunningWexmor& copy = *copies[static_cast<std::size_t>(i)];
    ASSERT_TRUE(copy.started()) << "copy " << i << ": " << copy.failure();
    move_form(copy.form(), 500 + i, 600 + i);
    ASSERT_TRUE(is_at(copy.form(), 500 + i, 600 + i)) << "the driver could not move copy " << i;
  }
  std::optional<platform::FileLock> kept;
  if (together.lock_kept) {
    kept.emplace(copies.front()->settings_file().wstring(), kSettingsLockFamily,
                 platform::Deadline::In(0));
    ASSERT_TRUE(kept->Held());
  }
  together.end_all(copies);
  if (together.lock_kept && together.end_all == &close_all) {
    ASSERT_NO_FATAL_FAILURE(dismiss_each_box(copies));
  }
  for (const auto& copy : copies) ASSERT_TRUE(copy->wait_for_exit()) << "a copy is still running";
  const std::optional<std::string> saved = copies.front()->settings_text();
  ASSERT_TRUE(saved) << "no settings file";
  bool whole = *saved == stored;
  for (int i = 0; i < count; ++i) {
    whole |= *saved == shared_settings(500 + i, 600 + i, together.filler_bytes);
  }
  // The text only where it is short enough to read.
  EXPECT_TRUE(whole) << (saved->size() < 1000 ? *saved : "the file is damaged");
  // The later copies go first: the first keeps the folder.
  link.reset();
  while (copies.size() > 1) copies.pop_back();
}

TEST(SeveralCopiesTest, ClosedTogetherTheyKeepTheFileWhole) {
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_NO_FATAL_FAILURE(end_copies_together(2, {.end_all = &close_all}));
  }
}

TEST(SeveralCopiesTest, EndedTogetherBySessionEndTheyKeepTheFileWhole) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_NO_FATAL_FAILURE(end_copies_together(4, {.end_all = &end_session_for_all}));
  }
}

// Copies that reached the folder by different paths take turns all the same.
TEST(SeveralCopiesTest, StartedThroughALinkToTheFolderTheyKeepTheFileWhole) {
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_NO_FATAL_FAILURE(end_copies_together(4, {.end_all = &close_all, .through_link = true}));
  }
}

// Another program keeps the lock for good (a copy stuck in a network folder
// that stalls): copies that get no turn write nothing, each says so in its
// box, and the file keeps every section and its place.
TEST(SeveralCopiesTest, ClosedTogetherWithoutTheLockTheyKeepTheFileWhole) {
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_NO_FATAL_FAILURE(end_copies_together(4, {.end_all = &close_all, .lock_kept = true}));
  }
}

// The same at the end of a session, with no box, and a file of 10 MB, whose
// every rewrite takes a good part of a second.
TEST(SeveralCopiesTest, EndedTogetherWithoutTheLockTheyKeepABigFileWhole) {
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_NO_FATAL_FAILURE(end_copies_together(
        4, {.end_all = &end_session_for_all, .lock_kept = true, .filler_bytes = 10 << 20}));
  }
}

// What Wine takes to end a copy's process once its save is done, with seven
// others ending at the same time.
constexpr ULONGLONG kOwnExitMs = 1000;

// A backup tool holds the file for good while the session ends: every copy
// gives up on its save in time, and the file is left as it was.
TEST(SeveralCopiesTest, AtTheEndOfASessionAHeldFileKeepsNoCopyPastTwoSeconds) {
  const std::string stored = shared_settings(250, 80);
  Copies copies;
  copies.push_back(std::make_unique<RunningWexmor>(launch_with_settings(stored)));
  for (int i = 1; i < 8; ++i) {
    Launch beside;
    beside.beside = copies.front().get();
    copies.push_back(std::make_unique<RunningWexmor>(beside));
  }
  for (int i = 0; i < 8; ++i) {
    RunningWexmor& copy = *copies[static_cast<std::size_t>(i)];
    ASSERT_TRUE(copy.started()) << "copy " << i << ": " << copy.failure();
    move_form(copy.form(), 500 + i, 600 + i);
  }
  {
    const ExclusiveHold hold(copies.front()->settings_file());
    ASSERT_TRUE(hold.held());
    const ULONGLONG ended = GetTickCount64();
    end_session_for_all(copies);
    const ULONGLONG deadline = ended + 2000 + kOwnExitMs;
    for (std::size_t i = 0; i < copies.size(); ++i) {
      const ULONGLONG now = GetTickCount64();
      const bool exited =
          copies[i]->wait_for_exit(now < deadline ? static_cast<DWORD>(deadline - now) : 0);
      EXPECT_TRUE(exited) << "copy " << i << " still runs " << GetTickCount64() - ended
                          << " ms after the session ended";
    }
  }
  EXPECT_EQ(copies.front()->settings_text(), stored);
  while (copies.size() > 1) copies.pop_back();
}

// --- Folders of any name ---------------------------------------------------------

struct FolderName {
  const char* name;
  const wchar_t* folder;
};

class FolderNameTest : public ::testing::TestWithParam<FolderName> {};

// The first run makes the file there without a word, a close saves the move,
// and the next start reads it from there.
TEST_P(FolderNameTest, KeepsThePositionBesideTheExe) {
  Launch launch;
  launch.folder = GetParam().folder;
  std::optional<std::string> saved;
  {
    RunningWexmor app(launch);
    ASSERT_TRUE(app.started()) << app.failure();
    EXPECT_EQ(app.settings_text(), kFirstRunSettings);
    move_form(app.form(), 321, 123);
    ASSERT_NO_FATAL_FAILURE(close_and_wait(app));
    saved = app.settings_text();
    EXPECT_EQ(saved, settings_with("321", "123"));
  }
  ASSERT_TRUE(saved);
  launch.files = {{"Wexmor.ini", *saved}};
  RunningWexmor again(launch);
  ASSERT_TRUE(again.started()) << again.failure();
  EXPECT_TRUE(is_at(again.form(), 321, 123));
}

INSTANTIATE_TEST_SUITE_P(Folders, FolderNameTest,
                         ::testing::Values(FolderName{"Cyrillic", L"Привет"},
                                           FolderName{"Japanese", L"日本語"},
                                           FolderName{"Latin1", L"Jürgen"},
                                           FolderName{"SpaceAndSemicolon", L"with space; semi"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// An exe in "Ĉlient" beside a "Client" folder makes and uses its own file;
// the other copy's file is never read or written.
TEST(SettingsFileTest, ALookAlikeFolderNeverUsesTheOtherFile) {
  const std::string other = settings_with("600", "500");
  Launch launch;
  launch.folder = L"Ĉlient";
  launch.files = {{"../Client/Wexmor.ini", other}};
  RunningWexmor app(launch);
  ASSERT_TRUE(app.started()) << app.failure();
  EXPECT_TRUE(is_at(app.form(), 100, 100));
  EXPECT_EQ(app.settings_text(), kFirstRunSettings);
  move_form(app.form(), 321, 123);
  ASSERT_NO_FATAL_FAILURE(close_and_wait(app));
  EXPECT_EQ(app.settings_text(), settings_with("321", "123"));
  EXPECT_EQ(file_text(app.directory() / ".." / "Client" / "Wexmor.ini"), other);
}

// --- A settings file that can't be written -------------------------------------

// A directory in the settings file's place refuses the write even to root
// (permission bits would not) and counts as no file, so the first-run save
// is tried.
class UnwritableSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(put_clipboard_text(kSentinel)) << "cannot put the sentinel on the clipboard";
  }

  void expect_error_box(const RunningWexmor& app, HWND box) {
    ASSERT_NE(box, nullptr) << "no error box";
    EXPECT_EQ(text_of(box), L"Wexmor by Tolvane");
    EXPECT_EQ(error_box_message(box), unable_to_write(app));
  }
};

TEST_F(UnwritableSettingsTest, AtStartTheBoxComesFirstAndTheFormWorksAfterOk) {
  Launch launch;
  launch.directories = {"Wexmor.ini"};
  RunningWexmor app(launch);
  HWND box = app.startup_error_box();
  ASSERT_NE(box, nullptr) << (app.started() ? "the form showed with no error box before it"
                                            : app.failure());
  EXPECT_EQ(find_top_level(app.process_id(), L"TForm_Main"), nullptr)
      << "the form showed before the box";
  ASSERT_NO_FATAL_FAILURE(expect_error_box(app, box));
  ASSERT_TRUE(dismiss(box));

  ASSERT_TRUE(app.wait_for_form()) << "no form after OK";
  EXPECT_TRUE(is_at(app.form(), 100, 100));
  ASSERT_TRUE(bring_to_foreground(app.form()));
  press_key(VK_RETURN);
  EXPECT_EQ(wait_for_clipboard_change(kSentinel), kInitialCopy);

  // Still unwritable at close: the same box, then the program ends.
  PostMessageW(app.form(), WM_CLOSE, 0, 0);
  HWND close_box = app.wait_for_error_box();
  ASSERT_NO_FATAL_FAILURE(expect_error_box(app, close_box));
  ASSERT_TRUE(dismiss(close_box));
  EXPECT_TRUE(app.wait_for_exit()) << "the process is still running after OK";
  EXPECT_TRUE(std::filesystem::is_directory(app.settings_file()));
}

// Further close requests while the box of the first shows are ignored: one
// box, and one OK ends the program.
TEST_F(UnwritableSettingsTest, CloseRequestsDuringTheCloseShowOneBox) {
  RunningWexmor app(launch_with_settings(settings_with("250", "80")));
  ASSERT_TRUE(app.started()) << app.failure();
  ASSERT_TRUE(make_unwritable(app.settings_file()));

  PostMessageW(app.form(), WM_CLOSE, 0, 0);
  HWND box = app.wait_for_error_box();
  ASSERT_NE(box, nullptr);
  for (int i = 0; i < 3; ++i) PostMessageW(app.form(), WM_CLOSE, 0, 0);
  PostMessageW(app.application(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(wait_until([&] { return app.error_boxes() > 1; }, 1500))
      << app.error_boxes() << " boxes";
  ASSERT_TRUE(dismiss(box));
  EXPECT_TRUE(app.wait_for_exit()) << "the process is still running after OK";
}

// The box names the real path, letters and all.
TEST_F(UnwritableSettingsTest, TheBoxNamesAPathOfAnyLetters) {
  Launch launch;
  launch.folder = L"Привет";
  launch.directories = {"Wexmor.ini"};
  RunningWexmor app(launch);
  HWND box = app.startup_error_box();
  ASSERT_NE(box, nullptr) << (app.started() ? "the form showed with no error box before it"
                                            : app.failure());
  ASSERT_NO_FATAL_FAILURE(expect_error_box(app, box));
  EXPECT_NE(error_box_message(box).find(L"\\Привет\\Wexmor.ini"), std::wstring::npos);
  ASSERT_TRUE(dismiss(box));
  ASSERT_TRUE(app.wait_for_form()) << "no form after OK";
  PostMessageW(app.form(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(dismiss(app.wait_for_error_box()));
  EXPECT_TRUE(app.wait_for_exit()) << "the process is still running after OK";
}

TEST_F(UnwritableSettingsTest, AtCloseTheBoxShowsAndTheProgramStillEnds) {
  RunningWexmor app(launch_with_settings(settings_with("250", "80")));
  ASSERT_TRUE(app.started()) << app.failure();
  ASSERT_TRUE(make_unwritable(app.settings_file()));

  PostMessageW(app.form(), WM_CLOSE, 0, 0);
  HWND box = app.wait_for_error_box();
  ASSERT_NO_FATAL_FAILURE(expect_error_box(app, box));
  // The box waits for the user: the program has not ended behind it.
  EXPECT_TRUE(app.running());
  ASSERT_TRUE(dismiss(box));
  EXPECT_TRUE(app.wait_for_exit()) << "the process is still running after OK";
}

// --- A folder with a path of 300 characters ------------------------------------

// Whether Windows takes paths this long from programs that say they are
// ready for them (long paths turned on, Windows 10 1607 and later); Wine and
// older Windows lack the call.
bool long_paths_enabled() {
  using AreLongPathsEnabled = BOOLEAN(WINAPI*)();
  const auto enabled = reinterpret_cast<AreLongPathsEnabled>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlAreLongPathsEnabled")));
  return enabled != nullptr && enabled() != 0;
}

// The exe in a folder so deep that the settings file's path is 300
// characters long or more (in folders of 50, as no file system takes a name
// past 255), started from the test's own folder. Where Windows takes long
// paths, the place is kept as in any other folder; where it doesn't, the box
// says that the path is too long, the program works on at its default place,
// and no file is written anywhere (Wine's profile functions would write one
// of a garbled name).
TEST(LongPathTest, AFolderOf300CharactersKeepsThePlaceOrSaysThePathIsTooLong) {
  Launch launch;
  for (const char letter : {'a', 'b', 'c', 'd', 'e', 'f'}) launch.folder /= std::string(50, letter);
  launch.current_folder = ".";
  RunningWexmor app(launch);
  ASSERT_GE(app.settings_file().wstring().size(), 300U);
  if (app.failure().starts_with("CreateProcess failed")) {
    GTEST_SKIP() << "this Windows (or Wine) starts no program from a path this long: "
                 << app.failure();
  }
  if (long_paths_enabled()) {
    ASSERT_TRUE(app.started()) << app.failure();
    move_form(app.form(), 321, 123);
    ASSERT_NO_FATAL_FAILURE(close_and_wait(app));
    EXPECT_EQ(app.settings_text(), settings_with("321", "123"));
    return;
  }
  const std::wstring too_long =
      L"Path too long for the settings file: " + app.settings_file().wstring() + L".";
  HWND box = app.startup_error_box();
  ASSERT_NE(box, nullptr) << (app.started() ? "the form showed with no error box before it"
                                            : app.failure());
  EXPECT_EQ(error_box_message(box), too_long);
  ASSERT_TRUE(dismiss(box));
  ASSERT_TRUE(app.wait_for_form()) << "no form after OK";
  EXPECT_TRUE(is_at(app.form(), 100, 100));
  move_form(app.form(), 321, 123);
  PostMessageW(app.form(), WM_CLOSE, 0, 0);
  HWND close_box = app.wait_for_error_box();
  ASSERT_NE(close_box, nullptr);
  EXPECT_EQ(error_box_message(close_box), too_long);
  ASSERT_TRUE(dismiss(close_box));
  EXPECT_TRUE(app.wait_for_exit()) << "the process is still running after OK";
  const auto names_in = [](const std::filesystem::path& folder) {
    std::vector<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.push_back(entry.path().filename().wstring());
    }
    return names;
  };
  EXPECT_EQ(names_in(app.directory()), std::vector<std::wstring>{L"Wexmor.exe"});
  EXPECT_EQ(names_in(app.root()), std::vector<std::wstring>{std::wstring(50, L'a')});
}

}  // namespace
}  // namespace e2e
