// The hints: a control's text in a small window below the pointer once the
// pointer has rested on it for half a second, gone after two and a half, the
// neighbour's hint at once while one shows, cancelled by any key or mouse
// button, and only while the program is in the foreground.
//
// The hint is the program's one visible "tooltips_class32" window; its text is
// read with WM_GETTEXT, which the tooltip answers with the tip it shows and
// which Windows marshals between processes (TTM_GETTEXT would need a pointer
// into the program's memory). Timing is checked with wide margins: Wine's
// timers and this driver's polling add tens of milliseconds.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/hint_timing.h"
#include "tests/e2e/narrow_text.h"
#include "tests/e2e/wexmor_test.h"
#include "tests/support/bounded_wait.h"
#include "tests/support/user_input.h"
#include "tests/support/window_query.h"

namespace e2e {
namespace {

constexpr const wchar_t* kLocatorHint = L"Locator (2, 4, 6 og 8 chars)";
constexpr const wchar_t* kClipboardHint = L"Copy latitude and longitude to clipboard";
constexpr const wchar_t* kLinkHint = L"Go to Tolvane's home page";

// None may show this early in the pause...
constexpr DWORD kSurelyTooEarlyMs = kHintPauseMs - 200;
// ...and one must have shown by now.
constexpr DWORD kSurelyShownMs = kHintPauseMs + 1000;
// It must still show this long after it came...
constexpr DWORD kSurelyStillShownMs = kHintShowsMs - 1000;
// ...and be gone by now.
constexpr DWORD kSurelyHiddenMs = kHintShowsMs + 1500;
// A neighbour's hint follows at once: well before a fresh pause.
constexpr DWORD kAtOnceMs = kHintPauseMs - 150;
// How long "nothing shows" is watched for: past the pause with a wide margin.
constexpr DWORD kQuietMs = kHintPauseMs + 1000;

// The text of the visible hint; empty if none shows.
std::wstring shown_hint(DWORD process_id) {
  HWND hint = visible_hint(process_id);
  return hint != nullptr ? text_of(hint) : std::wstring();
}

// True if no hint shows at any moment during the next `duration_ms`.
bool no_hint_for(DWORD process_id, DWORD duration_ms) {
  return !wait_until(
      [&] {
        pump_messages();
        return visible_hint(process_id) != nullptr;
      },
      duration_ms);
}

// A point of the form's client area that belongs to no control: between the
// edit box and the button, at the button's height.
POINT empty_form_point(const RunningWexmor& app) {
  const RECT edit = window_rect(app.edit());
  const RECT button = window_rect(app.button());
  return POINT{(edit.right + button.left) / 2, (button.top + button.bottom) / 2};
}

// Where the pointer waits between tests: the screen's bottom right corner, far
// from the form (the program places it at 100, 100), so that no hint can
// start while a test gets ready.
POINT parking_point() {
  return POINT{GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1};
}

bool belongs_to(DWORD process_id, HWND window) {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  return owner == process_id;
}

class HintsTest : public WexmorTest {
 protected:
  void SetUp() override {
    // Parked before the program starts: had its form come up under the
    // pointer, the tooltip would take the control there as the one the pointer
    // left, and the next control reached within the pause would get its hint
    // at once, as a neighbour's.
    move_pointer_to(parking_point());
    WexmorTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_FALSE(belongs_to(pid(), WindowFromPoint(parking_point())))
        << "the program's window covers the pointer's parking place";
    ASSERT_TRUE(no_hint_for(pid(), kSurelyTooEarlyMs)) << "a hint showed at start";
  }

  DWORD pid() { return app().process_id(); }

  // Rests the pointer on the centre of `control` and expects the pause, then
  // `text` in a hint below the pointer. Returns when the hint came.
  ULONGLONG rest_on_and_expect(HWND control, const std::wstring& text) {
    const POINT pointer = centre_on_screen(control);
    const ULONGLONG moved = GetTickCount64();
    move_pointer_to(pointer);
    EXPECT_TRUE(no_hint_for(pid(), kSurelyTooEarlyMs)) << "the hint came before the pause";
    const bool shown = wait_until([&] { return shown_hint(pid()) == text; }, kSurelyShownMs);
    const ULONGLONG came = GetTickCount64();
    EXPECT_TRUE(shown) << "no hint '" << narrow(text) << "' within " << kSurelyShownMs
                       << " ms; showing '" << narrow(shown_hint(pid())) << "'";
    if (shown) expect_below(visible_hint(pid()), pointer);
    EXPECT_GE(came - moved, kSurelyTooEarlyMs);
    return came;
  }

  // Below the pointer: starting under its tip, near it on both axes (the
  // offset is about one cursor height; the hint may be pushed left to stay on
  // the screen, never far).
  static void expect_below(HWND hint, POINT pointer) {
    const RECT rect = window_rect(hint);
    EXPECT_GT(rect.top, pointer.y);
    EXPECT_LE(rect.top, pointer.y + 2 * GetSystemMetrics(SM_CYCURSOR));
    EXPECT_LE(rect.left, pointer.x);
    EXPECT_GE(rect.right, pointer.x - GetSystemMetrics(SM_CXCURSOR));
  }
};

struct ControlHint {
  const char* name;
  int id;
  const wchar_t* text;
};

void PrintTo(const ControlHint& hint, std::ostream* out) { *out << hint.name; }

class ControlHintTest : public HintsTest, public ::testing::WithParamInterface<ControlHint> {};

TEST_P(ControlHintTest, ShowsBelowThePointerAfterThePauseAndHidesAfterItsTime) {
  activate_form();
  const ULONGLONG came = rest_on_and_expect(app().control(GetParam().id), GetParam().text);
  if (HasFailure()) return;
  while (GetTickCount64() - came < kSurelyStillShownMs) {
    ASSERT_EQ(narrow(shown_hint(pid())), narrow(GetParam().text))
        << "gone after " << GetTickCount64() - came << " ms";
    Sleep(20);
  }
  EXPECT_TRUE(wait_until([&] { return visible_hint(pid()) == nullptr; },
                         kSurelyHiddenMs - kSurelyStillShownMs))
      << "still showing " << kSurelyHiddenMs << " ms after it came";
  // The pointer has not moved: the hint does not come back by itself.
  EXPECT_TRUE(no_hint_for(pid(), kQuietMs)) << "the hint came back while the pointer rested";
}

constexpr ControlHint kControlHints[] = {
    {"LocatorLabel", kLocatorLabelId, kLocatorHint},
    {"LocatorEdit", kLocatorEditId, kLocatorHint},
    {"ClipboardButton", kClipboardButtonId, kClipboardHint},
    {"LinkLabel", kLinkLabelId, kLinkHint},
};

INSTANTIATE_TEST_SUITE_P(Controls, ControlHintTest, ::testing::ValuesIn(kControlHints),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(HintsTest, MovingToTheNeighbourWhileAHintShowsSwitchesAtOnce) {
  activate_form();
  rest_on_and_expect(app().button(), kClipboardHint);
  if (HasFailure()) return;
  const POINT edit = centre_on_screen(app().edit());
  move_pointer_to(edit);
  EXPECT_TRUE(wait_until([&] { return shown_hint(pid()) == kLocatorHint; }, kAtOnceMs))
      << "after " << kAtOnceMs << " ms the hint shows '" << narrow(shown_hint(pid())) << "'";
  if (HWND hint = visible_hint(pid())) expect_below(hint, edit);
}

TEST_F(HintsTest, TheFormsEmptyAreaShowsNone) {
  activate_form();
  move_pointer_to(empty_form_point(app()));
  EXPECT_TRUE(no_hint_for(pid(), kQuietMs)) << "'" << narrow(shown_hint(pid())) << "' showed";
}

TEST_F(HintsTest, LeavingTheControlForTheEmptyAreaHidesTheHint) {
  activate_form();
  rest_on_and_expect(app().button(), kClipboardHint);
  if (HasFailure()) return;
  const ULONGLONG left = GetTickCount64();
  move_pointer_to(empty_form_point(app()));
  // Sooner than the hint would have hidden by itself.
  EXPECT_TRUE(wait_until([&] { return visible_hint(pid()) == nullptr; }, 1000))
      << "the button's hint still shows over the empty area";
  EXPECT_LT(GetTickCount64() - left, 1000U);
  EXPECT_TRUE(no_hint_for(pid(), kQuietMs)) << "'" << narrow(shown_hint(pid())) << "' showed";
}

// What cancels a visible hint. Shift alone is a key press too; the right
// button does nothing else on the button, so only the hint can react.
struct Cancel {
  const char* name;
  void (*act)();
};

void PrintTo(const Cancel& cancel, std::ostream* out) { *out << cancel.name; }

class CancelHintTest : public HintsTest, public ::testing::WithParamInterface<Cancel> {};

TEST_P(CancelHintTest, HidesTheHintAndItStaysHidden) {
  activate_form();
  rest_on_and_expect(app().button(), kClipboardHint);
  if (HasFailure()) return;
  GetParam().act();
  EXPECT_TRUE(wait_until([&] { return visible_hint(pid()) == nullptr; }, 1000))
      << "the hint still shows";
  EXPECT_TRUE(no_hint_for(pid(), kQuietMs)) << "the hint came back without a move";
}

void press_shift() { press_key(VK_SHIFT); }
void press_end() { press_key(VK_END); }
void right_click() {
  INPUT clicks[2] = {};
  clicks[0].type = clicks[1].type = INPUT_MOUSE;
  clicks[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
  clicks[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
  SendInput(2, clicks, sizeof(INPUT));
}

INSTANTIATE_TEST_SUITE_P(Inputs, CancelHintTest,
                         ::testing::Values(Cancel{"Shift", press_shift}, Cancel{"End", press_end},
                                           Cancel{"RightButton", right_click}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(HintsTest, NoneWhileAnotherWindowIsInTheForeground) {
  {
    ForegroundWindow other(parking_point());
    ASSERT_NE(other.handle(), nullptr);
    ASSERT_TRUE(bring_to_foreground(other.handle())) << "the driver's window did not come forward";
    pump_messages();
    // The form stays on top, so the pointer really rests on its button.
    const POINT button = centre_on_screen(app().button());
    ASSERT_EQ(WindowFromPoint(button), app().button());
    move_pointer_to(button);
    EXPECT_TRUE(no_hint_for(pid(), kQuietMs)) << "'" << narrow(shown_hint(pid())) << "' showed";
    EXPECT_EQ(GetForegroundWindow(), other.handle());
    move_pointer_to(parking_point());
  }
  // Back in the foreground, the same rest shows the hint: the quiet above was
  // not a hint that could not show at all.
  activate_form();
  ASSERT_TRUE(no_hint_for(pid(), kSurelyTooEarlyMs));
  rest_on_and_expect(app().button(), kClipboardHint);
}

}  // namespace
}  // namespace e2e
