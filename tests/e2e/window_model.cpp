#include "tests/e2e/window_model.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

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

std::optional<std::wstring> known_line(const std::wstring& locator) {
  for (const KnownLine& known : kKnownLines) {
    const std::string text = known.locator;
    if (std::wstring(text.begin(), text.end()) == locator) {
      const std::string line = known.line;
      return std::wstring(line.begin(), line.end());
    }
  }
  return std::nullopt;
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

std::string prepared_settings(const Place& place) {
  return "[Recent]\r\nLocator=JO65FR24\r\n\r\n[Wexmor]\r\nLeft=" + std::to_string(place.left) +
         "\r\nTop=" + std::to_string(place.top) + "\r\nNote=kept as it was\r\n";
}

std::string WindowState::settings() const {
  if (prepared) return prepared_settings(saved);
  return "[Wexmor]\r\nLeft=" + std::to_string(saved.left) + "\r\nTop=" + std::to_string(saved.top) +
         "\r\n";
}

WindowModel::WindowModel(std::wstring clipboard, std::optional<Place> prepared) {
  state_.clipboard = std::move(clipboard);
  state_.prepared = prepared.has_value();
  // On a first run the program writes the file with the design place.
  state_.saved = prepared.value_or(kDesignPlace);
  state_.place = state_.saved;
  open_again();
}

bool WindowModel::accepts(const Action& action) const {
  if (!state_.running) return false;
  if (!state_.error_box) return true;
  switch (action.kind) {
    case ActionKind::kCtrlC:
    case ActionKind::kCtrlX:
    case ActionKind::kShiftEnter:
    case ActionKind::kCtrlEnter:
    case ActionKind::kAltEnterEnterUpFirst:
    case ActionKind::kAltEnterAltUpFirst:
    case ActionKind::kHeldEnter:
    case ActionKind::kMove:
    case ActionKind::kRestart:
      return false;
    default:
      return true;
  }
}

void WindowModel::apply(const Action& action) {
  if (!accepts(action)) return;
  state_.clipboard_changes = 0;
  if (action.kind == ActionKind::kPaste) {
    state_.clipboard = action.text;
    state_.clipboard_text = ClipboardText::kUnicode;
    state_.clipboard_changes = 1;
  }
  if (state_.error_box) {
    // The box has the keyboard, and the disabled window takes no click.
    // Enter, Escape and Space (which presses its focused OK button) close it;
    // nothing else reaches the window.
    if (action.kind == ActionKind::kEnter || action.kind == ActionKind::kEscape) {
      close_error_box();
    } else if (action.kind == ActionKind::kType) {
      for (wchar_t c : action.text) {
        if (!state_.error_box) {
          type(c);
        } else if (c == L' ') {
          close_error_box();
        }
      }
    }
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
    case ActionKind::kPaste:
      if (state_.focus == Focus::kEdit) replace_selection(action.text);
      break;
    case ActionKind::kHeldEnter:
      // Only a locator makes the copy action open the clipboard.
      if (is_locator(state_.text)) {
        state_.error_box = true;
        focus_before_box_ = state_.focus;
        state_.focus = Focus::kErrorBox;
      }
      break;
    case ActionKind::kMove:
      state_.place = {action.left, action.top};
      break;
    case ActionKind::kRestart:
      state_.saved = state_.place;
      open_again();
      break;
  }
}

// The system's edit box: the arrows and Home and End move the caret, and
// with Shift the selection's far end along with it; Delete and Backspace
// take the selection or one character; Ctrl+A selects all, and Ctrl+C,
// Ctrl+X and Ctrl+V copy, cut and paste in UTF-16 (the box's own copy never
// runs the program's).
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
      move_caret(std::max(state_.caret - 1, 0), action.kind == ActionKind::kShiftLeft);
      break;
    case ActionKind::kRight:
    case ActionKind::kShiftRight:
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
      copy_selection();
      erase_selection();
      break;
    case ActionKind::kCtrlV:
      replace_selection(state_.clipboard);
      break;
    default:
      break;
  }
}

// On the button the arrow keys step to the neighbouring control, as the
// dialog manager does: Left back to the box; Right on to the link label,
// which never takes the focus, so the button keeps it. The editing and
// clipboard keys do nothing there.
void WindowModel::apply_to_button(const Action& action) {
  if (action.kind == ActionKind::kLeft || action.kind == ActionKind::kShiftLeft) focus_edit();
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

// Typing and pasting alike: the selection goes, and what is inserted is cut
// to the room the limit of 8 leaves; the caret ends after it.
void WindowModel::replace_selection(std::wstring inserted) {
  const int start = std::min(state_.anchor, state_.caret);
  const int end = std::max(state_.anchor, state_.caret);
  const std::size_t kept = state_.text.size() - static_cast<std::size_t>(end - start);
  if (kept + inserted.size() > kMaxLength) inserted.resize(kMaxLength - kept);
  if (inserted.empty() && start == end) return;
  for (auto& c : inserted) c = capital(c);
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

// The keyboard goes back where it was, and the box comes back to the window
// as an activation does.
void WindowModel::close_error_box() {
  state_.error_box = false;
  if (focus_before_box_ == Focus::kEdit) {
    focus_edit();
  } else {
    state_.focus = focus_before_box_;
  }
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

// The copy action: a text that is no locator is ignored; a locator's line
// replaces the clipboard, once, as 8-bit text.
void WindowModel::copy() {
  if (!is_locator(state_.text)) return;
  const auto line = known_line(state_.text);
  if (!line) {
    lost_ = true;
    return;
  }
  state_.clipboard = *line;
  state_.clipboard_text = ClipboardText::kAnsi;
  ++state_.clipboard_changes;
}

// The window as it opens: where the settings file says, the initial locator
// all selected in the box.
void WindowModel::open_again() {
  state_.text = kInitialLocator;
  state_.focus = Focus::kEdit;
  state_.error_box = false;
  state_.place = state_.saved;
  select_all();
}

void WindowModel::close() {
  state_.saved = state_.place;
  state_.running = false;
  state_.clipboard_changes = 0;
}

}  // namespace e2e
