#include "tests/e2e/model_exe.h"

#include <algorithm>
#include <cstdlib>

#include "app/resources/home_page.h"
#include "tests/e2e/browser_log.h"
#include "tests/e2e/close_paths.h"
#include "tests/e2e/hint_timing.h"
#include "tests/e2e/model_actions.h"
#include "tests/e2e/narrow_text.h"
#include "tests/support/bounded_wait.h"
#include "tests/support/file_hold.h"
#include "tests/support/user_input.h"
#include "tests/support/window_query.h"

namespace e2e {
namespace {

const std::vector<KeyStroke> kAltF4{
    {VK_MENU, false}, {VK_F4, false}, {VK_F4, true}, {VK_MENU, true}};

constexpr DWORD kMenuFlags = GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE;

// A step's waits are for a round through the program's message loop: they
// look often, which costs the program nothing.
constexpr DWORD kQuickPollMs = 1;

// How long the X server takes at most to hand a move of the pointer back.
constexpr DWORD kPointerEchoMs = 20;

// A moment's hold of the settings file, well within the program's wait for
// it (about two seconds, and less at the end of a session).
constexpr DWORD kMomentMs = 400;
// How long a start or a close may wait for the file and its turn, at most.
constexpr DWORD kLongestWaitMs = 3000;

// A hint's times, with margins wider than the hint tests' own: the model runs
// long, and on a loaded machine. None shows this early after the pointer came
// to rest...
constexpr ULONGLONG kSurelyTooEarlyMs = kHintPauseMs - 200;
// ...and one has shown by now;
constexpr DWORD kSurelyShownMs = kHintPauseMs + 2000;
// it still shows this long after it came...
constexpr ULONGLONG kSurelyStillShownMs = kHintShowsMs - 1000;
// ...and is gone by now.
constexpr DWORD kSurelyHiddenMs = kHintShowsMs + 2500;
// Past the pause, however late the timer comes.
constexpr DWORD kPauseOverMs = kHintPauseMs + 200;
// How long a hint stays as it is before it counts as shown.
constexpr ULONGLONG kSteadyMs = 30;

void click(POINT point) {
  left_button_at(point, false);
  left_button_at(point, true);
}

std::string ms(ULONGLONG duration) { return std::to_string(duration) + " ms"; }

BOOL CALLBACK add_monitor(HMONITOR monitor, HDC /*dc*/, LPRECT /*rect*/, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info) == FALSE) return TRUE;
  const auto area = [](const RECT& r) { return Area{r.left, r.top, r.right, r.bottom}; };
  auto& monitors = *reinterpret_cast<std::vector<Monitor>*>(list);
  const Monitor found{area(info.rcMonitor), area(info.rcWork)};
  if ((info.dwFlags & MONITORINFOF_PRIMARY) != 0) {
    monitors.insert(monitors.begin(), found);
  } else {
    monitors.push_back(found);
  }
  return TRUE;
}

// Whether a file given the read-only attribute refuses this user a write.
bool read_only_refuses_writes() {
  wchar_t folder[MAX_PATH];
  wchar_t file[MAX_PATH];
  if (GetTempPathW(MAX_PATH, folder) == 0 || GetTempFileNameW(folder, L"ro", 0, file) == 0) {
    return true;
  }
  SetFileAttributesW(file, FILE_ATTRIBUTE_READONLY);
  const HANDLE opened =
      CreateFileW(file, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  const bool refused = opened == INVALID_HANDLE_VALUE;
  if (!refused) CloseHandle(opened);
  SetFileAttributesW(file, FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(file);
  return refused;
}

// How long a hold of the settings file lasts, and what it lets others do.
DWORD hold_ms(const Hold& hold) { return hold.time == HoldTime::kMoment ? kMomentMs : INFINITE; }
DWORD share_mode_of(const Hold& hold) { return hold.others_read ? FILE_SHARE_READ : 0; }

}  // namespace

Desk measured_desk() {
  Desk desk;
  EnumDisplayMonitors(nullptr, nullptr, &add_monitor, reinterpret_cast<LPARAM>(&desk.monitors));
  RunningWexmor probe;
  if (!probe.started()) return {};
  const RECT rect = window_rect(probe.form());
  desk.width = width(rect);
  desk.height = height(rect);
  // The client area starts a frame in from the left, and below the frame
  // and the caption; the close box is as wide as the caption is high.
  POINT client{0, 0};
  ClientToScreen(probe.form(), &client);
  const int frame = client.x - rect.left;
  const int caption_bottom = client.y - rect.top;
  const int caption = caption_bottom - frame;
  desk.grip = {frame, frame, desk.width - frame - caption, caption_bottom};
  desk.read_only_refuses_writes = read_only_refuses_writes();
  return desk;
}

Exe::Exe(const std::optional<Place>& prepared) {
  Launch launch;
  if (prepared) launch.files.emplace_back("Wexmor.ini", prepared_settings(*prepared));
  current_ = &start_copy(launch);
  if (!listener_.listening()) trouble_ = "the driver can't listen to the clipboard";
  if (!clear_browser_log()) trouble_ = "no browser log: run under the wine test session";
}

// The later copies go first: the first keeps the folder.
Exe::~Exe() {
  if (read_only_) SetFileAttributesW(app().settings_file().c_str(), FILE_ATTRIBUTE_NORMAL);
  while (!copies_.empty()) copies_.pop_back();
}

RunningWexmor& Exe::start_copy(const Launch& launch) {
  copies_.push_back(std::make_unique<RunningWexmor>(launch));
  return *copies_.back();
}

std::vector<RunningWexmor*> Exe::running_copies() {
  std::vector<RunningWexmor*> copies;
  for (RunningWexmor* copy : {current_, second_}) {
    if (copy != nullptr && copy->running()) copies.push_back(copy);
  }
  return copies;
}

HWND Exe::control(Control which) {
  switch (which) {
    case Control::kLocatorLabel:
      return app().control(kLocatorLabelId);
    case Control::kBox:
      return app().edit();
    case Control::kButton:
      return app().button();
    case Control::kLink:
      return app().link();
  }
  return nullptr;
}

bool Exe::can_perform(const Action& action, const WindowState& state) {
  const int length = static_cast<int>(state.text.size());
  const auto in_view = [&](int place) { return place <= length && point_in_box(place); };
  switch (action.kind) {
    case ActionKind::kClickBox:
    case ActionKind::kDoubleClick:
      return in_view(action.from);
    case ActionKind::kDrag:
      return in_view(action.from) && in_view(action.to);
    default:
      return true;
  }
}

void Exe::perform(const Action& action) {
  listener_.take();
  changes_ = 0;
  hint_ = kNotAsked;
  if (const auto& strokes = row_of(action.kind).strokes; !strokes.empty()) {
    send_keys(strokes);
    return;
  }
  switch (action.kind) {
    case ActionKind::kType:
      type_characters(action.text);
      break;
    case ActionKind::kClickButton:
      click(centre_on_screen(app().button()));
      break;
    case ActionKind::kClickLabel:
      click(centre_on_screen(app().control(kLocatorLabelId)));
      break;
    case ActionKind::kClickBox:
      if (const auto point = point_in_box(action.from)) {
        point_at(*point);
        click(*point);
      }
      break;
    case ActionKind::kDoubleClick:
      // The pointer must not move between the presses: after the second
      // one, a move stretches the word's selection to the pointer's place.
      if (const auto point = point_in_box(action.from)) {
        point_at(*point);
        left_button_at(*point, false);
        left_button(true);
        left_button(false);
        left_button(true);
      }
      break;
    case ActionKind::kDrag: {
      const auto from = point_in_box(action.from);
      const auto to = point_in_box(action.to);
      if (!from || !to) break;
      point_at(*from);
      left_button_at(*from, false);
      slide_pointer_to(*to);
      settle_pointer();
      // Let go with a move to the end again, in case an echo came late.
      left_button_at(*to, true);
      break;
    }
    case ActionKind::kMenuPaste:
      context_menu(L'p');
      break;
    case ActionKind::kMenuCut:
      context_menu(L't');
      break;
    case ActionKind::kMenuUndo:
      context_menu(L'u');
      break;
    case ActionKind::kHover:
      hint_ = hover(action.control);
      break;
    case ActionKind::kClickLink: {
      // Apart from the last click by the double-click time, so that each
      // click is one.
      const POINT point = centre_on_screen(app().link());
      point_at(point);
      click(point);
      break;
    }
    case ActionKind::kPaste:
      put_clipboard_unicode_text(action.text);
      press_key('V', {VK_CONTROL});
      break;
    case ActionKind::kHeldEnter: {
      // The hold lasts until the program has answered the Enter: with its
      // box, or, for a text that is no locator, with nothing.
      ClipboardHold hold;
      press_key(VK_RETURN);
      catch_up();
      break;
    }
    case ActionKind::kPostedCommands:
      post_commands();
      break;
    case ActionKind::kMove:
      SetWindowPos(app().form(), nullptr, action.left, action.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case ActionKind::kMoveSecond:
      if (second_ != nullptr) {
        SetWindowPos(second_->form(), nullptr, action.left, action.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      break;
    case ActionKind::kRestart:
      restart();
      break;
    case ActionKind::kClose:
      close_until_answered(action.hold, false);
      break;
    case ActionKind::kCloseFromTaskbar:
      close_until_answered(action.hold, true);
      break;
    case ActionKind::kStart:
      start(action.hold);
      break;
    case ActionKind::kSessionEnd:
      end_session(action.hold, true);
      break;
    case ActionKind::kCancelledSessionEnd:
      end_session({}, false);
      break;
    case ActionKind::kSecondCopy: {
      Launch beside;
      beside.beside = copies_.front().get();
      second_ = &start_copy(beside);
      if (!second_->started()) trouble_ = "the second copy did not start: " + second_->failure();
      break;
    }
    case ActionKind::kCloseBoth:
      close_both(action.second_first);
      break;
    case ActionKind::kReadOnly:
    case ActionKind::kWritable:
      read_only_ = action.kind == ActionKind::kReadOnly;
      SetFileAttributesW(app().settings_file().c_str(),
                         read_only_ ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
      break;
    default:
      break;  // keys only, sent above
  }
}

// Alt+F4, or the Close of the taskbar button (`from_taskbar`), with the
// settings file held as `hold` says until the program has answered: ended,
// or showing its box.
void Exe::close_until_answered(const Hold& hold, bool from_taskbar) {
  std::optional<ExclusiveHold> held;
  hold_settings(hold, held);
  if (from_taskbar) {
    close_by(app(), ClosePath::kSysCloseToApplication);
  } else {
    send_keys(kAltF4);
  }
  wait_until([&] { return !app().running() || app().wait_for_error_box(0) != nullptr; },
             kReactionMs + kLongestWaitMs);
}

// Holds the settings file in `held` as `hold` says, if it says so.
void Exe::hold_settings(const Hold& hold, std::optional<ExclusiveHold>& held) {
  if (hold.time == HoldTime::kNone) return;
  held.emplace(app().settings_file(), hold_ms(hold), share_mode_of(hold));
  if (!held->held()) trouble_ = "the driver could not hold the settings file";
}

void Exe::restart() {
  send_keys(kAltF4);
  if (!app().wait_for_exit(kReactionMs + kLongestWaitMs)) {
    trouble_ = "still running after Alt+F4";
    return;
  }
  start({});
}

// Started from the first copy's folder, the settings file held as `hold`
// says: past the wait, until the form has shown.
void Exe::start(const Hold& hold) {
  if (!trouble_.empty()) return;
  Launch again;
  again.beside = copies_.front().get();
  if (hold.time != HoldTime::kNone) {
    again.hold_settings_ms = hold_ms(hold);
    again.hold_share_mode = share_mode_of(hold);
  }
  current_ = &start_copy(again);
  app().release_settings();
  if (!app().started()) trouble_ = "not started again: " + app().failure();
}

// Windows ends the session, or asks and then goes on (`ends` false): every
// top-level window of every copy is asked, then told, the copies all at once.
// With the file held past the wait until the copies have ended.
void Exe::end_session(const Hold& hold, bool ends) {
  const std::vector<RunningWexmor*> copies = running_copies();
  std::optional<ExclusiveHold> held;
  hold_settings(hold, held);
  std::vector<DWORD> process_ids;
  process_ids.reserve(copies.size());
  for (RunningWexmor* copy : copies) process_ids.push_back(copy->process_id());
  const SessionAnswers answers =
      log_off(process_ids, ends ? SessionEnd::kEndAtOnce : SessionEnd::kCancel);
  if (!answers.refused.empty()) {
    trouble_ = "the " + window_name(answers.refused.back()) + " did not let the session end";
  }
  if (!ends) return;
  for (RunningWexmor* copy : copies) {
    if (!copy->wait_for_exit(kReactionMs + kLongestWaitMs)) {
      trouble_ = "still running after the end of the session";
    }
  }
  second_ = nullptr;
}

// "Close all windows" on the taskbar: each copy's button gets its Close at
// once, in the order given.
void Exe::close_both(bool second_first) {
  if (second_ == nullptr) return;
  const std::vector<RunningWexmor*> copies = second_first
                                                 ? std::vector<RunningWexmor*>{second_, current_}
                                                 : std::vector<RunningWexmor*>{current_, second_};
  for (RunningWexmor* copy : copies) close_by(*copy, ClosePath::kSysCloseToApplication);
  for (RunningWexmor* copy : copies) {
    if (!copy->wait_for_exit(kReactionMs + kLongestWaitMs)) {
      trouble_ = "a copy still runs after the taskbar's Close";
    }
  }
  second_ = nullptr;
}

// What another program may ask of the window while its box shows: the
// button's command posted to the form, while the clipboard is held (handled,
// each would copy or show a box of its own), and a press and release posted
// to the link (handled, a launch). The hold lasts until the program has
// dealt with them.
void Exe::post_commands() {
  ClipboardHold hold;
  const auto command = static_cast<WPARAM>(MAKEWPARAM(kClipboardButtonId, BN_CLICKED));
  for (int i = 0; i < 3; ++i) {
    PostMessageW(app().form(), WM_COMMAND, command, reinterpret_cast<LPARAM>(app().button()));
  }
  const LPARAM inside = MAKELPARAM(2, 2);
  PostMessageW(app().link(), WM_LBUTTONDOWN, MK_LBUTTON, inside);
  PostMessageW(app().link(), WM_LBUTTONUP, 0, inside);
  catch_up();
}

// A right click into the box, and the menu's item by its underlined letter.
// The menu runs its own loop, in which the label is painted as ever.
void Exe::context_menu(wchar_t item) {
  const POINT point = centre_on_screen(app().edit());
  slide_pointer_to(point);
  settle_pointer();
  right_click_at(point);
  catch_up();
  type_characters(std::wstring(1, item));
}

// Rests the pointer on the control, coming from far away, until its hint
// has come, then on each other control until its hint has come (a hint
// window in another place), and then until the last hint has gone: the
// hints' texts, or what was wrong with them.
std::string Exe::hover(Control first) {
  const DWORD process = app().process_id();
  const RECT form = window_rect(app().form());
  const MONITORINFO main = [] {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    return info;
  }();
  // The main monitor's corner farthest from the form.
  const RECT& screen = main.rcMonitor;
  const POINT park{
      form.left - screen.left > screen.right - form.right ? screen.left : screen.right - 1,
      form.top - screen.top > screen.bottom - form.bottom ? screen.top : screen.bottom - 1};
  // A hint whose pause began on the control the pointer left (the label,
  // after the last step's click there) would still come, and the next
  // control's hint follow it at once: that pause is waited out first.
  slide_pointer_to(park);
  Sleep(kPauseOverMs);
  if (!wait_until([&] { return visible_hint(process) == nullptr; }, kReactionMs)) {
    return "a hint stayed after the pointer left";
  }
  settle_pointer();
  std::vector<std::wstring> texts;
  const auto so_far = [&] {
    std::string text;
    for (const std::wstring& hint : texts) text += e2e::quoted(hint) + ", then ";
    return text;
  };
  RECT last{};
  ULONGLONG came = 0;
  for (Control which : hover_order(first)) {
    const ULONGLONG rested = GetTickCount64();
    slide_pointer_to(centre_on_screen(control(which)));
    // A hint that stays a moment in its new place with its text: on the way
    // from one control to the next the old one may show a moment elsewhere.
    std::wstring text;
    std::optional<RECT> seen;
    const bool shown = wait_until(
        [&] {
          HWND hint = visible_hint(process);
          const RECT rect = hint != nullptr ? window_rect(hint) : RECT{};
          const std::wstring now = hint != nullptr ? text_of(hint) : std::wstring();
          if (hint == nullptr || now.empty() ||
              (!texts.empty() && EqualRect(&rect, &last) != FALSE)) {
            seen.reset();
            return false;
          }
          if (!seen || EqualRect(&rect, &*seen) == FALSE || now != text) {
            seen = rect;
            text = now;
            came = GetTickCount64();
            return false;
          }
          return GetTickCount64() - came >= kSteadyMs;
        },
        kSurelyShownMs, 5);
    last = seen.value_or(RECT{});
    if (!shown) return so_far() + "none within " + ms(kSurelyShownMs);
    if (texts.empty() && came - rested < kSurelyTooEarlyMs) {
      return e2e::quoted(text) + " after " + ms(came - rested) + ", before the pause";
    }
    texts.push_back(text);
  }
  ULONGLONG gone = 0;
  wait_until(
      [&] {
        if (visible_hint(process) != nullptr) return false;
        gone = GetTickCount64();
        return true;
      },
      kSurelyHiddenMs, 10);
  if (gone == 0) return so_far() + "still showing " + ms(kSurelyHiddenMs) + " after it came";
  if (gone - came < kSurelyStillShownMs) {
    return so_far() + "gone " + ms(gone - came) + " after it came";
  }
  return hint_text(texts);
}

// Where a click in the box puts the caret at `place`: at the place's own x
// inside the text, right of the text at its end, as the box itself says.
// Nothing if the box does not show that place with room for the caret: a
// click there would scroll the text under the pointer.
std::optional<POINT> Exe::point_in_box(int place) {
  HWND edit = app().edit();
  const int length = static_cast<int>(text_of(edit).size());
  if (place < 0 || place > length) return std::nullopt;
  const RECT client = client_rect(edit);
  const int y = (client.top + client.bottom) / 2;
  const auto place_at = [&](int x) {
    return static_cast<int>(LOWORD(send_bounded(edit, EM_CHARFROMPOS, 0, MAKELPARAM(x, y))));
  };
  const int right = client.right - 2;
  int caret = client.left + 1;  // where the caret would stand; in an empty box, at its start
  int x = right;
  if (place < length) {
    caret = x =
        static_cast<short>(LOWORD(send_bounded(edit, EM_POSFROMCHAR, static_cast<WPARAM>(place))));
  } else if (length > 0) {
    // EM_POSFROMCHAR knows no place past the last character. The box answers
    // the end from the middle of the last character on, so the end lies as
    // far beyond that middle as the last character's start lies before it.
    const int last = static_cast<short>(
        LOWORD(send_bounded(edit, EM_POSFROMCHAR, static_cast<WPARAM>(length - 1))));
    if (place_at(right) != length) return std::nullopt;
    int low = last;
    int high = right;
    while (high - low > 1) {
      const int middle = (low + high) / 2;
      (place_at(middle) == length ? high : low) = middle;
    }
    caret = 2 * high - last;
  }
  if (caret < client.left + 1 || caret > right - 1 || place_at(x) != place) return std::nullopt;
  POINT point{x, y};
  ClientToScreen(edit, &point);
  return point;
}

// Brings the pointer to `point` for a press there. A press close to the last
// one in the box and soon after it would make a double click of the two:
// that is waited out.
void Exe::point_at(POINT point) {
  const bool close_by = std::abs(point.x - last_press_.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                        std::abs(point.y - last_press_.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
  const auto apart = last_press_time_ + std::chrono::milliseconds(GetDoubleClickTime() + 100);
  if (close_by) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        apart - std::chrono::steady_clock::now());
    if (left.count() > 0) Sleep(static_cast<DWORD>(left.count()));
  }
  slide_pointer_to(point);
  settle_pointer();
  last_press_ = point;
  last_press_time_ = std::chrono::steady_clock::now();
}

// Under Wine every move of the pointer comes back a moment later from the X
// server as a move of its own. Pressing or letting go only once those have
// been handled keeps them from moving the far end of a drag, or from
// stretching a double click's word to wherever the pointer was.
void Exe::settle_pointer() {
  catch_up();
  Sleep(kPointerEchoMs);
  catch_up();
}

// A thread is handed WM_PAINT only once no input and no posted message waits
// for it. So once the label that the driver marked for painting has been
// painted again, every key and click given before has been handled (under
// Wine, SendInput has put them in the program's queue when it returns). The
// driver gives no input for this, and the program sees nothing but the
// paint that any window moving across it would ask for.
std::string Exe::catch_up() {
  if (!trouble_.empty() || !app().running()) return kNotAsked;
  HWND label = app().control(kLocatorLabelId);
  if (!InvalidateRect(label, nullptr, FALSE)) return "no: the label can't be marked for painting";
  if (!wait_until([&] { return GetUpdateRect(label, nullptr, FALSE) == FALSE; }, kReactionMs,
                  kQuickPollMs)) {
    return "no: the label was not painted again";
  }
  return kYes;
}

std::string Exe::wait_for_end() {
  for (RunningWexmor* copy : running_copies()) {
    if (!copy->wait_for_exit(kReactionMs)) return "no: still running";
  }
  return kNotAsked;
}

// The window takes a press and release on its "Locator:" label, which does
// nothing. Only asked while the form is the foreground, so that the click
// never activates it; a menu or a box in the way keeps the label from taking
// it.
std::string Exe::take_click() {
  // The form comes back to the foreground a moment after the box goes.
  if (!wait_until([&] { return GetForegroundWindow() == app().form(); })) {
    return "not asked: the form is not the foreground";
  }
  // In menu mode a click would only end the menu, and so hide it.
  if (const GUITHREADINFO info = thread_info(); (info.flags & kMenuFlags) != 0) {
    return "not asked: in menu mode";
  }
  HWND label = app().control(kLocatorLabelId);
  const RECT rect = window_rect(label);
  // Two points far enough apart that two clicks in a row make no double click.
  left_point_ = !left_point_;
  const POINT point{left_point_ ? rect.left + 3 : rect.right - 3, (rect.top + rect.bottom) / 2};
  auto capture = [&] { return thread_info().hwndCapture; };
  left_button_at(point, false);
  const bool pressed = wait_until([&] { return capture() == label; }, kReactionMs, kQuickPollMs);
  left_button_at(point, true);
  if (!pressed) {
    return "no: the capture is with " + window_name(capture()) + ", the pointer over " +
           window_name(WindowFromPoint(point));
  }
  if (!wait_until([&] { return capture() == nullptr; }, kReactionMs, kQuickPollMs)) {
    return "no: the label kept the capture";
  }
  return kYes;
}

GUITHREADINFO Exe::thread_info() {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(app().form(), nullptr), &info);
  return info;
}

std::string Exe::window_name(HWND window) {
  if (window == nullptr) return "none";
  if (window == app().edit()) return focus_name(Focus::kEdit);
  if (window == app().button()) return focus_name(Focus::kButton);
  if (window == app().form()) return "form";
  if (window == app().application()) return "application window";
  if (window == app().control(kLocatorLabelId)) return "\"Locator:\" label";
  if (window == app().link()) return "link label";
  if (second_ != nullptr && window == second_->form()) return "second copy";
  if (class_name_of(window) == L"#32769") return "desktop";
  HWND root = GetAncestor(window, GA_ROOT);
  DWORD process = 0;
  GetWindowThreadProcessId(root, &process);
  if (process == app().process_id() && class_name_of(root) == L"#32770") {
    return focus_name(Focus::kErrorBox);
  }
  return "other (" + narrow(class_name_of(window)) + ")";
}

std::string Exe::error_box() {
  std::vector<HWND> boxes;
  for (HWND window : top_level_windows(app().process_id())) {
    if (IsWindowVisible(window) && class_name_of(window) == L"#32770") boxes.push_back(window);
  }
  if (boxes.empty()) return "none";
  if (boxes.size() > 1) return std::to_string(boxes.size()) + " boxes";
  HWND box = boxes.front();
  return quoted(error_box_message(box)) + " under " + quoted(text_of(box)) +
         ", owner: " + window_name(GetWindow(box, GW_OWNER));
}

// The addresses the browser was handed, counted when they are all the home
// page.
std::string Exe::browser() {
  const std::vector<std::string> lines = browser_log_lines();
  const int home =
      static_cast<int>(std::count(lines.begin(), lines.end(), std::string(WEXMOR_HOME_PAGE)));
  if (home == static_cast<int>(lines.size())) return launches_text(home);
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : ", ") + bytes_quoted(line);
  return text;
}

// Read only when it changed, so that the driver does not keep opening the
// clipboard while the program may want it.
void Exe::read_clipboard() {
  const DWORD sequence = GetClipboardSequenceNumber();
  if (sequence == clipboard_sequence_ && !formats_.empty()) return;
  const auto text = clipboard_text();
  const auto formats = clipboard_formats();
  clipboard_ = text ? bytes_quoted(*text) : "(no text)";
  formats_ = format_names(formats);
  // A clipboard that could not be opened is read again next time.
  clipboard_sequence_ = formats.empty() ? 0 : sequence;
}

Shown Exe::shown(const std::string& caught_up, const std::string& takes_click) {
  Shown shown;
  changes_ += listener_.take();
  read_clipboard();
  shown.clipboard = clipboard_;
  shown.clipboard_formats = formats_;
  shown.clipboard_changes = std::to_string(changes_);
  shown.settings_file = settings_view(app().settings_text());
  shown.browser = browser();
  shown.hint = hint_;
  shown.caught_up = caught_up;
  shown.takes_click = takes_click;
  if (!trouble_.empty() || !app().running()) {
    shown.program = trouble_.empty() ? "ended" : trouble_;
    shown.text = shown.selection = shown.focus = shown.foreground = shown.top_most = shown.enabled =
        shown.error_box = shown.menu = shown.position = shown.second_copy = kNotAsked;
    return shown;
  }
  HWND form = app().form();
  shown.program = "running";
  shown.text = quoted(text_of(app().edit()));
  const Selection selection = selection_of(app().edit());
  shown.selection = selection_text(selection.start, selection.end);
  shown.focus = window_name(focus_in_thread_of(form));
  shown.foreground = window_name(GetForegroundWindow());
  shown.top_most = yes_no((ex_style_of(form) & WS_EX_TOPMOST) != 0);
  shown.enabled = yes_no(IsWindowEnabled(form) != FALSE);
  shown.error_box = error_box();
  const GUITHREADINFO info = thread_info();
  shown.menu = (info.flags & kMenuFlags) == 0
                   ? "none"
                   : "menu mode, the capture with " + window_name(info.hwndCapture);
  const RECT rect = window_rect(form);
  shown.position = position_text(rect.left, rect.top);
  shown.second_copy = "none";
  if (second_ != nullptr && second_->running()) {
    const RECT second = window_rect(second_->form());
    shown.second_copy = position_text(second.left, second.top);
  }
  return shown;
}

}  // namespace e2e
