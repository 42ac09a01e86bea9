#include "tests/e2e/window_model.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/e2e/narrow_text.h"
#include "tests/support/known_lines.h"

namespace e2e {
namespace {

constexpr std::size_t kMaxLength = 8;
const std::wstring kInitialLocator = L"JO65FR24";
constexpr Place kDesignPlace{100, 100};

// The box turns letters into capitals as they come, typed and pasted alike:
// those of ASCII and the few beyond it that the sequences use. A sharp s has
// no capital of its own and stays.
wchar_t capital(wchar_t c) {
  if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - L'a' + L'A');
  static const std::pair<wchar_t, wchar_t> kBeyondAscii[] = {
      {L'\u00E9', L'\u00C9'},  // e acute
      {L'\u00F8', L'\u00D8'},  // o stroke
      {L'\u0436', L'\u0416'},  // Cyrillic zhe
      {L'\uFF4A', L'\uFF2A'},  // fullwidth j
      {L'\uFF4F', L'\uFF2F'},  // fullwidth o
  };
  for (const auto& [small, big] : kBeyondAscii) {
    if (c == small) return big;
  }
  return c;
}

bool is_letter_or_digit(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9');
}

// A locator, as the README describes one: two field letters A-R, then
// optionally two digits, two subsquare letters A-X and two more digits.
// Characters beyond ASCII that look like these are none of them.
bool is_locator(const std::wstring& text) {
  static const std::pair<wchar_t, wchar_t> kPairs[] = {
      {L'A', L'R'}, {L'0', L'9'}, {L'A', L'X'}, {L'0', L'9'}};
  if (text.empty() || text.size() % 2 != 0 || text.size() > 2 * std::size(kPairs)) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto [low, high] = kPairs[i / 2];
    if (text[i] < low || text[i] > high) return false;
  }
  return true;
}

}  // namespace

std::string quoted(const std::wstring& text) {
  std::string result = "\"";
  for (wchar_t c : text) {
    if (c >= 32 && c < 127) {
      result.push_back(static_cast<char>(c));
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
      result += escaped;
    }
  }
  return result + "\"";
}

std::wstring hint_of(Control control) {
  switch (control) {
    case Control::kLocatorLabel:
    case Control::kBox:
      return L"Locator (2, 4, 6 og 8 chars)";
    case Control::kButton:
      return L"Copy latitude and longitude to clipboard";
    case Control::kLink:
      return L"Go to Tolvane's home page";
  }
  return {};
}

std::vector<Control> hover_order(Control first) {
  std::vector<Control> order{first};
  for (Control control :
       {Control::kLocatorLabel, Control::kBox, Control::kButton, Control::kLink}) {
    if (control != first) order.push_back(control);
  }
  return order;
}

std::string prepared_settings(const Place& place) {
  return "[Recent]\r\nLocator=JO65FR24\r\n\r\n[Wexmor]\r\nLeft=" + std::to_string(place.left) +
         "\r\nTop=" + std::to_string(place.top) + "\r\nNote=kept as it was\r\n";
}

std::string WindowState::settings(const Place& place) const {
  if (prepared) return prepared_settings(place);
  return "[Wexmor]\r\nLeft=" + std::to_string(place.left) + "\r\nTop=" + std::to_string(place.top) +
         "\r\n";
}

WindowModel::WindowModel(Desk desk, std::wstring clipboard, std::optional<Place> prepared,
                         std::wstring settings_path)
    : desk_(std::move(desk)), settings_path_(std::move(settings_path)) {
  state_.clipboard = std::move(clipboard);
  state_.prepared = prepared.has_value();
  // On a first run the program writes the file with the design place.
  state_.saved = prepared.value_or(kDesignPlace);
  start({});
}

namespace {

bool is_mouse(ActionKind kind) {
  switch (kind) {
    case ActionKind::kClickButton:
    case ActionKind::kClickLabel:
    case ActionKind::kClickBox:
    case ActionKind::kDrag:
    case ActionKind::kDoubleClick:
    case ActionKind::kMenuPaste:
    case ActionKind::kMenuCut:
    case ActionKind::kMenuUndo:
    case ActionKind::kHover:
    case ActionKind::kClickLink:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool WindowModel::accepts(const Action& action) const {
  using enum ActionKind;
  const ActionKind kind = action.kind;
  if (!state_.running) return kind == kStart || kind == kReadOnly || kind == kWritable;
  if (kind == kStart) return false;
  if (state_.second) {
    return kind == kMove || kind == kMoveSecond || kind == kCloseBoth || kind == kSessionEnd ||
           kind == kCancelledSessionEnd;
  }
  if (kind == kMoveSecond || kind == kCloseBoth) return false;
  if (state_.front == Front::kDesktop) {
    return kind == kMove || kind == kCloseFromTaskbar || kind == kSessionEnd ||
           kind == kCancelledSessionEnd || kind == kReadOnly || kind == kWritable ||
           (kind == kClickLabel && wholly_on_the_main_monitor(state_.window.place, desk_));
  }
  if (is_mouse(kind) && !wholly_on_the_main_monitor(state_.window.place, desk_)) return false;
  if (state_.box != Box::kNone) {
    switch (kind) {
      case kCtrlC:
      case kCtrlX:
      case kShiftEnter:
      case kCtrlEnter:
      case kAltEnterEnterUpFirst:
      case kAltEnterAltUpFirst:
      case kHeldEnter:
      case kMove:
      case kRestart:
      case kClose:
      case kCloseFromTaskbar:
      case kCancelledSessionEnd:
      case kSecondCopy:
      case kReadOnly:
      case kWritable:
      case kHover:
        return false;
      case kSessionEnd:
        // A close whose save failed is under way behind its box.
        return state_.box == Box::kClipboardBusy;
      default:
        return true;
    }
  }
  switch (kind) {
    case kPostedCommands:
      return false;
    // The menu's items are greyed when there is nothing for them to do.
    case kMenuCut:
      return state_.anchor != state_.caret;
    case kMenuUndo:
      return can_undo();
    // A close that shows a box is kClose's.
    case kRestart:
      return !saved_by(state_.window) || can_write({});
    case kSecondCopy:
    case kReadOnly:
      return !state_.read_only;
    case kWritable:
      return state_.read_only;
    default:
      return true;
  }
}

void WindowModel::apply(const Action& action) {
  if (!accepts(action)) return;
  state_.clipboard_changes = 0;
  state_.hints.clear();
  if (action.kind == ActionKind::kPaste) {
    state_.clipboard = action.text;
    state_.clipboard_text = ClipboardText::kUnicode;
    state_.clipboard_changes = 1;
  }
  if (!state_.running || state_.second) {
    switch (action.kind) {
      case ActionKind::kStart:
        start(action.hold);
        break;
      case ActionKind::kReadOnly:
      case ActionKind::kWritable:
        state_.read_only = action.kind == ActionKind::kReadOnly;
        break;
      case ActionKind::kMove:
        state_.window.place = {action.left, action.top};
        break;
      case ActionKind::kMoveSecond:
        state_.second->place = {action.left, action.top};
        if (action.spot == Spot::kOffEveryScreen) state_.front = Front::kDesktop;
        break;
      case ActionKind::kCloseBoth:
        close_both();
        break;
      case ActionKind::kSessionEnd:
        end_session(action.hold);
        break;
      default:
        break;
    }
    return;
  }
  if (state_.box != Box::kNone) {
    apply_while_box(action);
    return;
  }
  if (state_.front == Front::kDesktop && action.kind == ActionKind::kClickLabel) {
    // The click activates the window, and the focus goes back where it was.
    state_.front = Front::kForm;
    if (state_.focus == Focus::kEdit) focus_edit();
    return;
  }
  switch (action.kind) {
    case ActionKind::kType:
      for (wchar_t c : action.text) type(c);
      break;
    case ActionKind::kBackspace:
    case ActionKind::kDelete:
    case ActionKind::kLeft:
    case ActionKind::kRight:
    case ActionKind::kShiftLeft:
    case ActionKind::kShiftRight:
    case ActionKind::kHome:
    case ActionKind::kEnd:
    case ActionKind::kShiftHome:
    case ActionKind::kShiftEnd:
    case ActionKind::kCtrlA:
    case ActionKind::kCtrlC:
    case ActionKind::kCtrlX:
    case ActionKind::kCtrlV:
    case ActionKind::kShiftInsert:
    case ActionKind::kCtrlZ:
    case ActionKind::kUp:
    case ActionKind::kDown:
      if (state_.focus == Focus::kEdit) {
        apply_to_box(action);
      } else {
        apply_to_button(action);
      }
      break;
    case ActionKind::kEnter:
    case ActionKind::kAltC:
      copy();
      break;
    case ActionKind::kShiftEnter:
    case ActionKind::kCtrlEnter:
    case ActionKind::kAltEnterEnterUpFirst:
    case ActionKind::kAltEnterAltUpFirst:
    case ActionKind::kEscape:
    case ActionKind::kClickLabel:
    case ActionKind::kPostedCommands:
    case ActionKind::kCancelledSessionEnd:
    case ActionKind::kStart:
    case ActionKind::kMoveSecond:
    case ActionKind::kCloseBoth:
      break;
    case ActionKind::kAltL:
      focus_edit();
      break;
    case ActionKind::kTab:
    case ActionKind::kShiftTab:
      // Two stops only, so either way is the other control.
      if (state_.focus == Focus::kEdit) {
        state_.focus = Focus::kButton;
      } else {
        focus_edit();
      }
      break;
    case ActionKind::kClickButton:
      state_.focus = Focus::kButton;
      copy();
      break;
    // A click puts the caret where it lands, without selecting all; a drag
    // selects from where the button went down to where it came up.
    case ActionKind::kClickBox:
      state_.focus = Focus::kEdit;
      move_caret(action.from, false);
      break;
    case ActionKind::kDrag:
      state_.focus = Focus::kEdit;
      move_caret(action.from, false);
      move_caret(action.to, true);
      break;
    case ActionKind::kDoubleClick:
      // A double click selects the word, and a text of letters and digits is
      // one. Where blanks, punctuation or characters beyond ASCII end a word
      // is the system's own rule, and Windows' and Wine's differ.
      state_.focus = Focus::kEdit;
      if (std::all_of(state_.text.begin(), state_.text.end(), is_letter_or_digit)) {
        select_all();
      } else {
        lost_ = true;
      }
      break;
    // The box's menu acts on the box, which takes the focus for it as it is.
    case ActionKind::kMenuPaste:
    case ActionKind::kMenuCut:
    case ActionKind::kMenuUndo:
      state_.focus = Focus::kEdit;
      apply_to_box(action);
      break;
    case ActionKind::kHover:
      for (Control control : hover_order(action.control)) state_.hints.push_back(hint_of(control));
      break;
    case ActionKind::kClickLink:
      ++state_.launches;
      break;
    case ActionKind::kPaste:
      if (state_.focus == Focus::kEdit) paste();
      break;
    case ActionKind::kHeldEnter:
      // Only a locator makes the copy action open the clipboard.
      if (is_locator(state_.text)) show_box(Box::kClipboardBusy);
      break;
    case ActionKind::kMove:
      state_.window.place = {action.left, action.top};
      if (action.spot == Spot::kOffEveryScreen) state_.front = Front::kDesktop;
      break;
    case ActionKind::kRestart:
      close({});
      start({});
      break;
    case ActionKind::kClose:
    case ActionKind::kCloseFromTaskbar:
      close(action.hold);
      break;
    case ActionKind::kSessionEnd:
      end_session(action.hold);
      break;
    case ActionKind::kSecondCopy:
      // It reads the file as the first left it, and takes the foreground.
      state_.second = opened();
      state_.front = Front::kSecondCopy;
      break;
    case ActionKind::kReadOnly:
    case ActionKind::kWritable:
      state_.read_only = action.kind == ActionKind::kReadOnly;
      break;
  }
}

// The box has the keyboard, and the disabled window takes no click. Enter,
// Escape and Space (which presses its focused OK button) close it; nothing
// else reaches the window.
void WindowModel::apply_while_box(const Action& action) {
  switch (action.kind) {
    case ActionKind::kEnter:
    case ActionKind::kEscape:
      close_box();
      break;
    case ActionKind::kType:
      for (wchar_t c : action.text) {
        if (state_.box == Box::kNone) {
          if (state_.running) type(c);
        } else if (c == L' ') {
          close_box();
        }
      }
      break;
    case ActionKind::kSessionEnd:
      end_session(action.hold);
      break;
    default:
      break;
  }
}

// The system's edit box: the arrows and Home and End move the caret, and
// with Shift the selection's far end along with it; Delete and Backspace
// take the selection or one character; Ctrl+A selects all, and Ctrl+C,
// Ctrl+X and Ctrl+V (Shift+Insert too) copy, cut and paste in UTF-16 (the
// box's own copy never runs the program's); Ctrl+Z undoes its last step.
void WindowModel::apply_to_box(const Action& action) {
  const int length = static_cast<int>(state_.text.size());
  switch (action.kind) {
    case ActionKind::kBackspace:
      backspace();
      break;
    case ActionKind::kDelete:
      delete_forward();
      break;
    case ActionKind::kLeft:
    case ActionKind::kShiftLeft:
    case ActionKind::kUp:
      move_caret(std::max(state_.caret - 1, 0), action.kind == ActionKind::kShiftLeft);
      break;
    case ActionKind::kRight:
    case ActionKind::kShiftRight:
    case ActionKind::kDown:
      move_caret(std::min(state_.caret + 1, length), action.kind == ActionKind::kShiftRight);
      break;
    case ActionKind::kHome:
    case ActionKind::kShiftHome:
      move_caret(0, action.kind == ActionKind::kShiftHome);
      break;
    case ActionKind::kEnd:
    case ActionKind::kShiftEnd:
      move_caret(length, action.kind == ActionKind::kShiftEnd);
      break;
    case ActionKind::kCtrlA:
      select_all();
      break;
    case ActionKind::kCtrlC:
      copy_selection();
      break;
    case ActionKind::kCtrlX:
    case ActionKind::kMenuCut:
      copy_selection();
      erase_selection();
      break;
    case ActionKind::kCtrlV:
    case ActionKind::kShiftInsert:
    case ActionKind::kMenuPaste:
      paste();
      break;
    case ActionKind::kCtrlZ:
    case ActionKind::kMenuUndo:
      undo();
      break;
    default:
      break;
  }
}

// On the button the arrow keys step to the neighbouring control, as the
// dialog manager does: Left and Up back to the box; Right and Down on to
// the link label, which never takes the focus, so the button keeps it. The
// editing and clipboard keys do nothing there.
void WindowModel::apply_to_button(const Action& action) {
  switch (action.kind) {
    case ActionKind::kLeft:
    case ActionKind::kShiftLeft:
    case ActionKind::kUp:
      focus_edit();
      break;
    default:
      break;
  }
}

void WindowModel::type(wchar_t c) {
  if (state_.focus == Focus::kEdit) {
    replace_selection(std::wstring(1, c));
    return;
  }
  // On the button the plain keys of the two accelerators act as them; Space
  // presses the button, as on any push button.
  switch (capital(c)) {
    case L'L':
      focus_edit();
      break;
    case L'C':
    case L' ':
      copy();
      break;
    default:
      break;
  }
}

// Typing, pasting and deleting alike: the selection goes, and what is
// inserted is cut to the room the limit of 8 leaves; the caret ends after it.
// The undo step grows when this change continues the last one: more taken
// out at the same place (Delete) or just before it (Backspace), more put in
// where the last insertion ended or began; else this change is the step.
void WindowModel::replace_selection(std::wstring inserted) {
  const int start = std::min(state_.anchor, state_.caret);
  const int end = std::max(state_.anchor, state_.caret);
  const std::size_t kept = state_.text.size() - static_cast<std::size_t>(end - start);
  if (kept + inserted.size() > kMaxLength) inserted.resize(kMaxLength - kept);
  if (inserted.empty() && start == end) return;
  for (auto& c : inserted) c = capital(c);
  UndoStep& undo = state_.undo;
  if (end > start) {
    const std::wstring removed =
        state_.text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    const bool removing = undo.inserted == 0 && !undo.removed.empty();
    if (removing && start == undo.position) {
      undo.removed += removed;
    } else if (removing && end == undo.position) {
      undo.removed = removed + undo.removed;
      undo.position = start;
    } else {
      undo.removed = removed;
      undo.position = start;
    }
    undo.inserted = 0;
  }
  if (!inserted.empty()) {
    const int count = static_cast<int>(inserted.size());
    if (start == undo.position || (undo.inserted > 0 && start == undo.position + undo.inserted)) {
      undo.inserted += count;
    } else {
      undo = {{}, start, count};
    }
  }
  state_.text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start),
                      inserted);
  move_caret(start + static_cast<int>(inserted.size()), false);
}

void WindowModel::erase_selection() { replace_selection({}); }

void WindowModel::backspace() {
  if (state_.anchor == state_.caret) {
    if (state_.caret == 0) return;
    move_caret(state_.caret - 1, true);
  }
  erase_selection();
}

void WindowModel::delete_forward() {
  if (state_.anchor == state_.caret) {
    if (state_.caret == static_cast<int>(state_.text.size())) return;
    move_caret(state_.caret + 1, true);
  }
  erase_selection();
}

// What the last step put in is taken out and what it took out put back, as a
// new step (so a second undo redoes), and selected; with nothing to undo, the
// caret goes to where the last step was.
void WindowModel::undo() {
  UndoStep& step = state_.undo;
  const std::wstring restored = std::move(step.removed);
  state_.anchor = step.position;
  state_.caret = step.position + step.inserted;
  step.removed.clear();
  step.inserted = 0;
  replace_selection(restored);
  state_.anchor = step.position;
  state_.caret = step.position + step.inserted;
}

bool WindowModel::can_undo() const {
  return state_.undo.inserted > 0 || !state_.undo.removed.empty();
}

void WindowModel::move_caret(int caret, bool extend) {
  state_.caret = caret;
  if (!extend) state_.anchor = caret;
}

void WindowModel::select_all() {
  state_.anchor = 0;
  state_.caret = static_cast<int>(state_.text.size());
}

// However the box gets the keyboard (Alt+L, Tab, L on the button, back from
// the error box), its whole text is selected, ready to be typed over.
void WindowModel::focus_edit() {
  state_.focus = Focus::kEdit;
  select_all();
}

void WindowModel::show_box(Box box) {
  state_.box = box;
  focus_before_box_ = state_.focus;
  state_.focus = Focus::kErrorBox;
}

// The keyboard goes back where it was, and the box comes back to the window
// as an activation does; a close whose save failed then ends.
void WindowModel::close_box() {
  const Box box = state_.box;
  state_.box = Box::kNone;
  if (box == Box::kUnableToWrite) {
    state_.running = false;
  } else if (focus_before_box_ == Focus::kEdit) {
    focus_edit();
  } else {
    state_.focus = focus_before_box_;
  }
}

std::wstring WindowModel::box_message() const {
  switch (state_.box) {
    case Box::kClipboardBusy: {
      const std::string message = kClipboardBusyMessage;
      return {message.begin(), message.end()};
    }
    case Box::kUnableToWrite:
      return L"Unable to write to " + settings_path_ + L".";
    case Box::kNone:
      break;
  }
  return {};
}

bool WindowModel::takes_clicks() const {
  return state_.running && state_.box == Box::kNone && state_.front == Front::kForm &&
         wholly_on_the_main_monitor(state_.window.place, desk_);
}

std::wstring WindowModel::selected() const {
  const int start = std::min(state_.anchor, state_.caret);
  const int end = std::max(state_.anchor, state_.caret);
  return state_.text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

void WindowModel::copy_selection() {
  if (state_.anchor == state_.caret) return;
  state_.clipboard = selected();
  state_.clipboard_text = ClipboardText::kUnicode;
  ++state_.clipboard_changes;
}

void WindowModel::paste() { replace_selection(state_.clipboard); }

// The copy action: a text that is no locator is ignored; a locator's line
// replaces the clipboard, once, as 8-bit text.
void WindowModel::copy() {
  if (!is_locator(state_.text)) return;
  const std::string_view line = known_line(narrow(state_.text));
  if (line.empty()) {
    lost_ = true;
    return;
  }
  state_.clipboard = std::wstring(line.begin(), line.end());
  state_.clipboard_text = ClipboardText::kAnsi;
  ++state_.clipboard_changes;
}

// The file can be written unless another program holds it past the wait, or
// it is read-only where that refuses this user.
bool WindowModel::can_write(const Hold& hold) const {
  return hold.time != HoldTime::kPastTheWait &&
         !(state_.read_only && desk_.read_only_refuses_writes);
}

// What a close of `window` writes: its place, unless it opened elsewhere than
// the file says and was not moved from there.
std::optional<Place> WindowModel::saved_by(const CopyWindow& window) const {
  if (window.opened_elsewhere && window.place == *window.opened_elsewhere) return std::nullopt;
  return window.place;
}

// Alt+F4: the place is saved and the program ends. A save that can't write
// shows its box, and the program ends once that is closed; the file keeps
// what it had.
void WindowModel::close(const Hold& hold) {
  const auto place = saved_by(state_.window);
  if (place && !can_write(hold)) {
    show_box(Box::kUnableToWrite);
    return;
  }
  if (place) state_.saved = *place;
  state_.running = false;
}

// Every copy saves as at a close, with no box: a save that can't write is
// let go.
void WindowModel::end_session(const Hold& hold) {
  std::vector<Place> saves;
  if (can_write(hold)) {
    if (const auto place = saved_by(state_.window)) saves.push_back(*place);
    if (state_.second) {
      if (const auto place = saved_by(*state_.second)) saves.push_back(*place);
    }
  }
  if (!saves.empty()) state_.saved = saves.front();
  if (saves.size() > 1 && saves.back() != saves.front()) state_.or_saved = saves.back();
  state_.running = false;
  state_.box = Box::kNone;
  state_.second.reset();
}

// Closed at once, the copies take turns with the file: it holds the whole
// place of one of them, whichever came last.
void WindowModel::close_both() { end_session({}); }

void WindowModel::settle_saved(bool or_saved) {
  if (!state_.or_saved) return;
  if (or_saved) state_.saved = *state_.or_saved;
  state_.or_saved.reset();
}

// Where a start opens the window: where the file says, brought into view if
// no screen shows any of it; at the design place if another program holds
// the file past the wait so that it can't even be read.
CopyWindow WindowModel::opened() const {
  const Place shown = place_in_view(state_.saved, desk_);
  if (shown == state_.saved) return {shown, std::nullopt};
  return {shown, shown};
}

void WindowModel::start(const Hold& hold) {
  state_.running = true;
  state_.text = kInitialLocator;
  state_.focus = Focus::kEdit;
  state_.front = Front::kForm;
  state_.undo = {};
  state_.box = Box::kNone;
  state_.second.reset();
  if (hold.time == HoldTime::kPastTheWait && !hold.others_read) {
    state_.window = {kDesignPlace, kDesignPlace};
  } else {
    state_.window = opened();
  }
  select_all();
}

}  // namespace e2e
