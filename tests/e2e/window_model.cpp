#include "tests/e2e/window_model.h"

#include <cstdio>
#include <utility>

#include "locator/coordinate_line.h"
#include "locator/locator.h"

namespace e2e {
namespace {

constexpr std::size_t kMaxLength = 8;

// The box turns letters into capitals, typed and pasted alike. The texts the
// model pastes beyond ASCII are capitals already.
wchar_t capital(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c; }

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

WindowModel::WindowModel(std::wstring clipboard) {
  state_.text = L"JO65FR24";
  state_.selection = {0, 8};
  state_.focus = Focus::kEdit;
  state_.clipboard = std::move(clipboard);
  state_.left = 100;
  state_.top = 100;
}

bool WindowModel::accepts(const Action& action) const {
  return !state_.error_box || action.kind == ActionKind::kEnter ||
         action.kind == ActionKind::kEscape;
}

void WindowModel::apply(const Action& action) {
  if (state_.error_box) {
    // Enter and Escape close the box; the keyboard goes back where it was,
    // and the box comes back to the window as an activation does.
    if (!accepts(action)) return;
    state_.error_box = false;
    if (focus_before_box_ == Focus::kEdit) {
      focus_edit();
    } else {
      state_.focus = focus_before_box_;
    }
    return;
  }
  switch (action.kind) {
    case ActionKind::kType:
      for (wchar_t c : action.text) type(c);
      break;
    case ActionKind::kBackspace:
      if (state_.focus == Focus::kEdit) backspace();
      break;
    case ActionKind::kHome:
      if (state_.focus == Focus::kEdit) state_.selection = {0, 0};
      break;
    case ActionKind::kEnd:
      if (state_.focus == Focus::kEdit) {
        const int length = static_cast<int>(state_.text.size());
        state_.selection = {length, length};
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
    case ActionKind::kPaste:
      state_.clipboard = action.text;
      if (state_.focus == Focus::kEdit) replace_selection(action.text);
      break;
    case ActionKind::kHeldEnter:
      // Only a locator makes the copy action open the clipboard.
      if (!copied_line().empty()) {
        state_.error_box = true;
        focus_before_box_ = state_.focus;
        state_.focus = Focus::kErrorBox;
      }
      break;
    case ActionKind::kMove:
      state_.left = action.left;
      state_.top = action.top;
      break;
  }
}

void WindowModel::type(wchar_t c) {
  if (state_.focus == Focus::kEdit) {
    replace_selection(std::wstring(1, c));
  } else {
    key_on_button(c);
  }
}

// On the button the plain keys of the two accelerators act as them; Space
// presses the button, as on any push button.
void WindowModel::key_on_button(wchar_t c) {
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
  auto& [start, end] = state_.selection;
  const std::size_t kept = state_.text.size() - static_cast<std::size_t>(end - start);
  if (kept + inserted.size() > kMaxLength) inserted.resize(kMaxLength - kept);
  if (inserted.empty() && start == end) return;
  for (auto& c : inserted) c = capital(c);
  state_.text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start),
                      inserted);
  start += static_cast<int>(inserted.size());
  end = start;
}

void WindowModel::backspace() {
  auto& [start, end] = state_.selection;
  if (start == end) {
    if (start == 0) return;
    --start;
  }
  state_.text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  end = start;
}

void WindowModel::select_all() { state_.selection = {0, static_cast<int>(state_.text.size())}; }

// However the box gets the keyboard (Alt+L, Tab, L on the button, back from
// the error box), its whole text is selected, ready to be typed over.
void WindowModel::focus_edit() {
  state_.focus = Focus::kEdit;
  select_all();
}

void WindowModel::copy() {
  if (std::wstring line = copied_line(); !line.empty()) state_.clipboard = std::move(line);
}

std::wstring WindowModel::copied_line() const {
  // A locator is ASCII: a character beyond it is never read as a letter or
  // digit that looks like it (a fullwidth "JO65" is no locator).
  std::string narrow;
  for (wchar_t c : state_.text) {
    if (c >= 128) return {};
    narrow.push_back(static_cast<char>(c));
  }
  if (locator::LocatorLevel(narrow) <= 0) return {};
  double latitude = 0;
  double longitude = 0;
  locator::LocatorToLatLong(narrow, latitude, longitude);
  const std::string line = locator::CoordinateLine(latitude, longitude);
  return std::wstring(line.begin(), line.end());
}

}  // namespace e2e
