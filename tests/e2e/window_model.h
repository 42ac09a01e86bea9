// What Wexmor's window must show after any sequence of user actions: a small
// model of the locator box, the focus, the clipboard, the error box, the
// window's place and its settings file, with the rules a user reads in the
// README and those of the system's own edit box and message box. It asks the
// program for nothing: which texts are locators is its own rule, and their
// lines come from known_lines.h.
#pragma once

#include <optional>
#include <string>

namespace e2e {

// The user actions the model knows. Each is one gesture of a user: keys go to
// whatever has the keyboard, the clipboard is changed by "another program".
// How each is given, and how often, is the action table of model_test.cpp.
enum class ActionKind {
  // Keys.
  kType,  // `text`: letters unshifted, digits, spaces, characters beyond ASCII
  kBackspace,
  kDelete,
  kLeft,
  kRight,
  kShiftLeft,
  kShiftRight,
  kHome,
  kEnd,
  kShiftHome,
  kShiftEnd,
  kCtrlA,
  kCtrlC,
  kCtrlX,
  kCtrlV,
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
  // The mouse.
  kClickButton,
  kClickLabel,   // on "Locator:", which does nothing
  kClickBox,     // into the box, at the place before character `from`
  kDrag,         // across the box, from the place before character `from` to `to`
  kDoubleClick,  // in the box, at the place before character `from`
  // Other programs, and the window moved or started again.
  kPaste,      // `text` put on the clipboard, then Ctrl+V
  kHeldEnter,  // Enter while another program holds the clipboard open
  kMove,       // the window moved to `left`, `top`
  kRestart,    // closed with Alt+F4 and started again from the same folder
};

struct Action {
  ActionKind kind;
  std::wstring text;
  int from = 0;
  int to = 0;
  int left = 0;
  int top = 0;
};

// A text for a failure report, in quotes, with characters beyond ASCII as
// \uXXXX.
std::string quoted(const std::wstring& text);

// Where the keyboard is.
enum class Focus { kEdit, kButton, kErrorBox };

// Which formats the clipboard holds, by who wrote it last: the program's copy
// action and the driver's sentinel write 8-bit text alone; the box's own
// copy and another program's paste text in UTF-16 alone. The system adds the
// formats it derives from either.
enum class ClipboardText { kAnsi, kUnicode };

// The error box the program shows when it can't open the clipboard: its
// message and caption as the README and the program's title give them.
inline constexpr const char* kClipboardBusyMessage = "Cannot open clipboard.";
inline constexpr const char* kProgramTitle = "Wexmor by Tolvane";

// The window's place, as the settings file stores it.
struct Place {
  int left = 0;
  int top = 0;
};

// A settings file as a user may leave it: the window's place and, around it,
// a section and a key of someone else's, which must stay as they are.
std::string prepared_settings(const Place& place);

struct WindowState {
  bool running = true;  // false once the program is closed for good
  std::wstring text;
  // The selection runs from the anchor to the caret, where the next
  // Shift+arrow moves it from.
  int anchor = 0;
  int caret = 0;
  Focus focus = Focus::kEdit;
  // What the clipboard holds, and how often the last action changed it.
  std::wstring clipboard;
  ClipboardText clipboard_text = ClipboardText::kAnsi;
  int clipboard_changes = 0;
  bool error_box = false;
  Place place;
  // The place the settings file holds, and whether it was prepared.
  Place saved;
  bool prepared = false;

  // The settings file's text as the program leaves it.
  std::string settings() const;
};

class WindowModel {
 public:
  // The window as it opens, the clipboard holding `clipboard` as 8-bit text:
  // on a first run, or from a file `prepared_settings(*prepared)`.
  WindowModel(std::wstring clipboard, std::optional<Place> prepared);

  const WindowState& state() const { return state_; }

  // Whether the action can be given now. While the error box shows, a few
  // keys are left to the system's message box (Ctrl+C and Ctrl+X copy its
  // text on Windows; whether Enter with Shift, Ctrl or Alt presses its
  // button is its own affair), and the held clipboard, a move and a restart
  // wait until it is closed.
  bool accepts(const Action& action) const;

  void apply(const Action& action);

  // True once an action came that the model can't foresee: a copy of a
  // locator that it knows no line for, a double click on a text of other
  // characters than letters and digits (where the word rules of the
  // system's edit box differ).
  bool lost() const { return lost_; }

  // The program closed for good: the settings file holds its last place.
  void close();

 private:
  void apply_to_box(const Action& action);
  void apply_to_button(const Action& action);
  void type(wchar_t c);
  void replace_selection(std::wstring inserted);
  void erase_selection();
  void backspace();
  void delete_forward();
  void move_caret(int caret, bool extend);
  void select_all();
  void focus_edit();
  void close_error_box();
  void copy_selection();
  void copy();
  void open_again();
  std::wstring selected() const;

  WindowState state_;
  Focus focus_before_box_ = Focus::kEdit;
  bool lost_ = false;
};

}  // namespace e2e
