// Wexmor on two monitors side by side at two DPIs, as the Wine session's
// variant two-monitors has them: the main one, 1280x1024 at 96 dpi, and to
// its right one of 1024x768 at 144. A start on either monitor gives that
// monitor's layout; a move from one to the other gives, pixel for pixel in
// every control, what a start there gives, and changes nothing else; the
// place saved after a move opens the window there again; and the copy gives
// its line after each move.
//
// Wine 10 never sends WM_DPICHANGED, so the test sends it as Windows would
// once the window is on the other monitor (Wine then already gives the
// window that monitor's DPI): with the rectangle Windows suggests, placed in
// the program's own memory, as a pointer of the system's is.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/layouts.h"
#include "tests/e2e/narrow_text.h"
#include "tests/e2e/running_wexmor.h"
#include "tests/support/bounded_wait.h"
#include "tests/support/clipboard_access.h"
#include "tests/support/known_lines.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/user_input.h"
#include "tests/support/window_query.h"

namespace e2e {
namespace {

constexpr int kMainDpi = 96;
constexpr int kSecondDpi = 144;
// Outer top-left corners well inside each monitor.
constexpr POINT kOnMain{100, 100};
constexpr POINT kOnSecond{1400, 100};

// The DPI Windows shows a window at (the call is Windows 10's: looked up).
int dpi_of(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static const auto get_dpi_for_window = reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  return get_dpi_for_window ? static_cast<int>(get_dpi_for_window(window)) : 0;
}

POINT corner_of(HWND window) {
  const RECT rect = window_rect(window);
  return {rect.left, rect.top};
}

std::string settings_at(POINT place) {
  return "[Wexmor]\r\nLeft=" + std::to_string(place.x) + "\r\nTop=" + std::to_string(place.y) +
         "\r\n";
}

// What the screen shows of each control once the form has painted.
std::vector<std::vector<DWORD>> painted_controls(const RunningWexmor& app) {
  std::vector<HWND> controls;
  for (const ControlPlace& place : kLayoutAt96.controls) controls.push_back(app.control(place.id));
  return settled_pixels(controls);
}

// Moves the form's outer top-left corner to `to` on the other monitor, as
// a drag leaves it, and tells it as Windows does: WM_DPICHANGED with the new
// DPI and the suggested rectangle, at `to`, the client area scaled by the
// two DPIs in the frame the window has.
::testing::AssertionResult move_to_monitor(const RunningWexmor& app, POINT to, int dpi) {
  const HWND form = app.form();
  const int before = dpi_of(form);
  const RECT outer = window_rect(form);
  const RECT client = client_rect(form);
  SetWindowPos(form, nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!wait_until([&] { return dpi_of(form) == dpi; })) {
    return ::testing::AssertionFailure() << "the window shows at " << dpi_of(form) << " dpi there";
  }
  const RECT suggested{to.x, to.y,
                       to.x + width(outer) - width(client) + MulDiv(width(client), dpi, before),
                       to.y + height(outer) - height(client) + MulDiv(height(client), dpi, before)};
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, app.process_id());
  void* remote = process != nullptr ? VirtualAllocEx(process, nullptr, sizeof suggested,
                                                     MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)
                                    : nullptr;
  const bool placed = remote != nullptr &&
                      WriteProcessMemory(process, remote, &suggested, sizeof suggested, nullptr);
  DWORD_PTR result = 0;
  const bool sent = placed && SendMessageTimeoutW(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                                                  reinterpret_cast<LPARAM>(remote), SMTO_BLOCK,
                                                  5000, &result) != 0;
  if (remote != nullptr) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  if (process != nullptr) CloseHandle(process);
  if (!sent) return ::testing::AssertionFailure() << "WM_DPICHANGED could not be sent";
  return ::testing::AssertionSuccess();
}

class TwoMonitorsTest : public ::testing::Test {
 protected:
  // The monitors as the session made them, or the tests can't tell anything.
  static void SetUpTestSuite() {
    ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 2) << "Wine shows one monitor";
  }

  void SetUp() override {
    // The pointer far from every form, at the main monitor's bottom left, so
    // that no hint shows over a control while the screen is looked at.
    move_pointer_to(POINT{0, 1023});
    ASSERT_TRUE(put_clipboard_text("wexmor two-monitor sentinel"));
  }

  // Starts Wexmor with its window at `place`, from a fresh folder.
  std::unique_ptr<RunningWexmor> start_at(POINT place) {
    auto app = std::make_unique<RunningWexmor>(settings_at(place));
    EXPECT_TRUE(app->started()) << app->failure();
    return app;
  }

  // Enter copies the line for the locator shown.
  void expect_copy(RunningWexmor& app, const std::string& locator) {
    ASSERT_TRUE(put_clipboard_text("wexmor two-monitor sentinel"));
    ASSERT_TRUE(bring_to_foreground(app.form()));
    press_key(VK_RETURN);
    EXPECT_EQ(wait_for_clipboard_change("wexmor two-monitor sentinel"),
              std::string(known_line(locator)));
  }
};

TEST_F(TwoMonitorsTest, EachMonitorsStartHasItsLayout) {
  struct Case {
    POINT place;
    int dpi;
    const Layout& layout;
  };
  for (const Case& c :
       {Case{kOnMain, kMainDpi, kLayoutAt96}, Case{kOnSecond, kSecondDpi, kLayoutAt144}}) {
    SCOPED_TRACE(c.dpi);
    const auto app = start_at(c.place);
    ASSERT_TRUE(app->started());
    EXPECT_EQ(dpi_of(app->form()), c.dpi);
    EXPECT_EQ(layout_of(*app), c.layout);
    EXPECT_EQ(corner_of(app->form()).x, c.place.x);
    expect_copy(*app, "JO65FR24");
  }
}

TEST_F(TwoMonitorsTest, AMoveGivesTheLayoutOfAStartThereAndChangesNothingElse) {
  // What a start on each monitor shows.
  std::vector<std::vector<DWORD>> started_on_main;
  std::vector<std::vector<DWORD>> started_on_second;
  for (auto [place, pixels] :
       {std::pair{kOnMain, &started_on_main}, std::pair{kOnSecond, &started_on_second}}) {
    const auto app = start_at(place);
    ASSERT_TRUE(app->started());
    *pixels = painted_controls(*app);
    for (const std::vector<DWORD>& control : *pixels) ASSERT_TRUE(shows_something(control));
  }

  const auto app = start_at(kOnMain);
  ASSERT_TRUE(app->started());
  ASSERT_TRUE(move_to_monitor(*app, kOnSecond, kSecondDpi));
  EXPECT_EQ(layout_of(*app), kLayoutAt144);
  EXPECT_EQ(corner_of(app->form()).x, kOnSecond.x);
  EXPECT_TRUE(painted_controls(*app) == started_on_second)
      << "the moved window looks otherwise than one started there";
  expect_copy(*app, "JO65FR24");

  ASSERT_TRUE(move_to_monitor(*app, kOnMain, kMainDpi));
  EXPECT_EQ(layout_of(*app), kLayoutAt96);
  send_bounded(app->edit(), EM_SETSEL, 0, -1);
  EXPECT_TRUE(painted_controls(*app) == started_on_main)
      << "the window moved back looks otherwise than one started there";
  expect_copy(*app, "JO65FR24");
}

// The hint window of the program (the tooltip, shown or not).
HWND hint_window(const RunningWexmor& app) {
  for (HWND window : top_level_windows(app.process_id())) {
    if (class_name_of(window) == L"tooltips_class32") return window;
  }
  return nullptr;
}

// The pause, the time shown and the pause between neighbours of the hints.
std::vector<LRESULT> hint_timings(const RunningWexmor& app) {
  std::vector<LRESULT> timings;
  for (const WPARAM which : {WPARAM{TTDT_INITIAL}, WPARAM{TTDT_AUTOPOP}, WPARAM{TTDT_RESHOW}}) {
    timings.push_back(send_bounded(hint_window(app), TTM_GETDELAYTIME, which));
  }
  return timings;
}

TEST_F(TwoMonitorsTest, AMoveKeepsTheTextTheSelectionTheFocusAndTheHintTimings) {
  const auto app = start_at(kOnMain);
  ASSERT_TRUE(app->started());
  ASSERT_TRUE(bring_to_foreground(app->form()));
  send_bounded(app->edit(), EM_SETSEL, 0, -1);
  type_text("jo65");
  ASSERT_TRUE(wait_until([&] { return text_of(app->edit()) == L"JO65"; }));
  send_bounded(app->edit(), EM_SETSEL, 1, 3);
  const std::vector<LRESULT> timings = hint_timings(*app);
  ASSERT_EQ(timings, (std::vector<LRESULT>{500, 2500, 0}));

  for (auto [place, dpi] : {std::pair{kOnSecond, kSecondDpi}, std::pair{kOnMain, kMainDpi}}) {
    SCOPED_TRACE(dpi);
    ASSERT_TRUE(move_to_monitor(*app, place, dpi));
    EXPECT_EQ(text_of(app->edit()), L"JO65");
    EXPECT_EQ(selection_of(app->edit()), (Selection{1, 3}));
    EXPECT_EQ(focus_in_thread_of(app->form()), app->edit());
    EXPECT_EQ(hint_timings(*app), timings);
  }
  expect_copy(*app, "JO65");
}

TEST_F(TwoMonitorsTest, APlaceSavedAfterAMoveOpensThereAgain) {
  auto first = start_at(kOnMain);
  ASSERT_TRUE(first->started());
  ASSERT_TRUE(move_to_monitor(*first, kOnSecond, kSecondDpi));
  first->close();
  ASSERT_TRUE(first->wait_for_exit());
  EXPECT_EQ(first->settings_text(), settings_at(kOnSecond));

  Launch again;
  again.beside = first.get();
  RunningWexmor second(again);
  ASSERT_TRUE(second.started()) << second.failure();
  EXPECT_EQ(corner_of(second.form()).x, kOnSecond.x);
  EXPECT_EQ(corner_of(second.form()).y, kOnSecond.y);
  EXPECT_EQ(layout_of(second), kLayoutAt144);
}

// The error box shows at the DPI of the monitor it shows on, centred there
// on its owner, the application's window, and keeps its rules for a window
// on the other monitor: the form disabled and below it while it shows, and
// as it was, layout and all, once it is closed.
TEST_F(TwoMonitorsTest, TheErrorBoxKeepsItsRulesForAWindowOnTheSecondMonitor) {
  const auto app = start_at(kOnSecond);
  ASSERT_TRUE(app->started());
  ASSERT_TRUE(bring_to_foreground(app->form()));
  HWND box = nullptr;
  {
    ClipboardHold hold;
    ASSERT_TRUE(hold.held());
    press_key(VK_RETURN);
    box = app->wait_for_error_box();
    ASSERT_NE(box, nullptr) << "no error box while the clipboard was held";
  }
  const RECT shown = window_rect(box);
  EXPECT_EQ(dpi_of(box), shown.left >= 1280 ? kSecondDpi : kMainDpi)
      << "the box at " << shown.left << "," << shown.top;
  EXPECT_FALSE(IsWindowEnabled(app->form()));
  EXPECT_EQ(ex_style_of(app->form()) & WS_EX_TOPMOST, 0u);

  ASSERT_TRUE(dismiss(box));
  EXPECT_TRUE(wait_until([&] { return IsWindowEnabled(app->form()) != FALSE; }));
  EXPECT_TRUE(wait_until([&] { return (ex_style_of(app->form()) & WS_EX_TOPMOST) != 0; }));
  EXPECT_EQ(layout_of(*app), kLayoutAt144);
  expect_copy(*app, "JO65FR24");
}

}  // namespace
}  // namespace e2e
