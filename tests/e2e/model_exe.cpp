#include "tests/e2e/model_exe.h"

#include <cstdlib>

#include "tests/e2e/model_actions.h"
#include "tests/e2e/narrow_text.h"
#include "tests/support/bounded_wait.h"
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

void click(POINT point) {
  left_button_at(point, false);
  left_button_at(point, true);
}

}  // namespace

Exe::Exe(const std::optional<Place>& prepared) {
  Launch launch;
  if (prepared) launch.files.emplace_back("Wexmor.ini", prepared_settings(*prepared));
  copies_.push_back(std::make_unique<RunningWexmor>(launch));
  if (!listener_.listening()) trouble_ = "the driver can't listen to the clipboard";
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
    case ActionKind::kMove:
      SetWindowPos(app().form(), nullptr, action.left, action.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case ActionKind::kRestart:
      restart();
      break;
    default:
      break;  // keys only, sent above
  }
}

void Exe::restart() {
  close();
  if (!trouble_.empty()) return;
  Launch again;
  again.beside = copies_.front().get();
  copies_.push_back(std::make_unique<RunningWexmor>(again));
  if (!app().started()) trouble_ = "not started again: " + app().failure();
}

void Exe::close() {
  listener_.take();
  changes_ = 0;
  send_keys(kAltF4);
  if (!app().wait_for_exit(kReactionMs)) trouble_ = "still running after Alt+F4";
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
  shown.caught_up = caught_up;
  shown.takes_click = takes_click;
  if (!trouble_.empty() || !app().running()) {
    shown.program = trouble_.empty() ? "ended" : trouble_;
    shown.text = shown.selection = shown.focus = shown.foreground = shown.top_most = shown.enabled =
        shown.error_box = shown.menu = shown.position = kNotAsked;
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
  return shown;
}

}  // namespace e2e
