// What Wexmor's window must show after any sequence of user actions: a small
// model of the locator box, the focus, the clipboard, the error box and the
// window's place, with the rules a user reads in the README.
#pragma once

#include <string>

namespace e2e {

// The user actions the model knows. Each is one gesture of a user: keys go to
// whatever has the keyboard, the clipboard is changed by "another program".
// How each is given, and how often, is the action table of model_test.cpp.
enum class ActionKind {
  kType,  // `text`: letters unshifted, digits, spaces
  kBackspace,
  kHome,
  kEnd,
  kEnter,  // also what closes the error box
  kShiftEnter,
  kCtrlEnter,
  kAltEnterEnterUpFirst,
  kAltEnterAltUpFirst,
  kEscape,  // also what closes the error box
  kAltL,
  kAltC,
  kTab,
  kShiftTab,
  kClickButton,
  kPaste,      // `text` put on the clipboard, then Ctrl+V
  kHeldEnter,  // Enter while another program holds the clipboard open
  kMove,       // the window moved to `left`, `top`
};

struct Action {
  ActionKind kind;
  std::wstring text;
  int left = 0;
  int top = 0;
};

// A text for a failure report, in quotes, with characters beyond ASCII as
// \uXXXX.
std::string quoted(const std::wstring& text);

// Where the keyboard is.
enum class Focus { kEdit, kButton, kErrorBox };

// The edit's selection as EM_GETSEL gives it; the caret is at `end`.
struct TextSelection {
  int start = 0;
  int end = 0;
  bool operator==(const TextSelection&) const = default;
};

struct WindowState {
  std::wstring text;
  TextSelection selection;
  Focus focus = Focus::kEdit;
  // What the clipboard must hold (as the program or the user put it there).
  std::wstring clipboard;
  bool error_box = false;
  int left = 0;
  int top = 0;
};

class WindowModel {
 public:
  // The window as it opens on a first run, the clipboard holding `clipboard`.
  explicit WindowModel(std::wstring clipboard);

  const WindowState& state() const { return state_; }

  // Whether the action can be given now: while the error box shows, only
  // Enter and Escape (which close it) are.
  bool accepts(const Action& action) const;

  void apply(const Action& action);

 private:
  void type(wchar_t c);
  void key_on_button(wchar_t c);
  void replace_selection(std::wstring inserted);
  void backspace();
  void select_all();
  void focus_edit();
  void copy();
  // The line the copy action puts on the clipboard; empty if the text is no
  // locator.
  std::wstring copied_line() const;

  WindowState state_;
  Focus focus_before_box_ = Focus::kEdit;
};

}  // namespace e2e
