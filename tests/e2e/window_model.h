// What Wexmor's window must show after any sequence of user actions: a small
// model of the locator box, the focus, the clipboard, the error boxes, the
// hints, the link, the window's place, a second copy beside it, and the
// settings file through closes, starts, the session's end and another
// program's hold, with the rules a user reads in the README and those of the
// system's own edit box, message box and tooltips. It asks the program for
// nothing: which texts are locators is its own rule, and their lines come
// from known_lines.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/model_desk.h"

namespace e2e {

// The user actions the model knows. Each is one gesture of a user: keys go to
// whatever has the keyboard, the clipboard and the settings file are
// changed by "another program", the session is ended by "Windows". How each
// is given, and how often, is the action table of model_actions.cpp.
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
  kShiftInsert,  // the box's paste
  kCtrlZ,        // the box's undo
  kUp,
  kDown,
  // The mouse.
  kClickButton,
  kClickLabel,   // on "Locator:", which does nothing
  kClickBox,     // into the box, at the place before character `from`
  kDrag,         // across the box, from the place before character `from` to `to`
  kDoubleClick,  // in the box, at the place before character `from`
  kMenuPaste,    // the box's context menu, and its Paste
  kMenuCut,
  kMenuUndo,
  kHover,      // the pointer rests on `control`, then on each other control in turn
  kClickLink,  // on "Tolvane"
  // Other programs, the system, and the window moved, closed or started.
  kPaste,                // `text` put on the clipboard, then Ctrl+V
  kHeldEnter,            // Enter while another program holds the clipboard open
  kPostedCommands,       // a copy and a click on the link posted while the box shows
  kMove,                 // the window moved to `left`, `top`
  kRestart,              // closed with Alt+F4 and started again from the same folder
  kClose,                // Alt+F4, the settings file held as `hold` says
  kStart,                // started again from the same folder, the file held as `hold` says
  kSessionEnd,           // Windows ends the session (asks, then tells), the file held so
  kCancelledSessionEnd,  // Windows asks, then tells that the session goes on
  kSecondCopy,           // a second copy started from the same folder
  kMoveSecond,           // the second copy's window moved to `left`, `top`
  kCloseBoth,            // both copies closed at once from the taskbar, `second_first` or not
  kCloseFromTaskbar,     // the Close of the taskbar button, the file held as `hold` says
  kReadOnly,             // the settings file made read-only
  kWritable,             // and writable again
};

// How another program holds the settings file: not at all, for a moment
// (well within the program's wait), or past the wait (until the program has
// answered); without sharing, or letting others read it.
enum class HoldTime { kNone, kMoment, kPastTheWait };
struct Hold {
  HoldTime time = HoldTime::kNone;
  bool others_read = false;
};

// Where a move takes the window.
enum class Spot { kOnScreen, kOffEveryScreen, kInReach, kOutOfReach, kOtherMonitor };

// The controls that show a hint.
enum class Control { kLocatorLabel, kBox, kButton, kLink };

struct Action {
  ActionKind kind;
  std::wstring text;
  int from = 0;
  int to = 0;
  int left = 0;
  int top = 0;
  Spot spot = Spot::kOnScreen;
  Hold hold = {};
  Control control = Control::kBox;
  bool second_first = false;
};

// A text for a failure report, in quotes, with characters beyond ASCII as
// \uXXXX.
std::string quoted(const std::wstring& text);

// Where the keyboard is, or goes back to once the window is in front again.
enum class Focus { kEdit, kButton, kErrorBox };

// Which window is in front while no box shows: the form, a second copy's
// form, or none of the program's (the desktop).
enum class Front { kForm, kSecondCopy, kDesktop };

// Which formats the clipboard holds, by who wrote it last: the program's copy
// action and the driver's sentinel write 8-bit text alone; the box's own
// copy and another program's paste text in UTF-16 alone. The system adds the
// formats it derives from either.
enum class ClipboardText { kAnsi, kUnicode };

// The error boxes the program shows: their messages and caption as the
// README and the program's title give them.
enum class Box { kNone, kClipboardBusy, kUnableToWrite };
inline constexpr const char* kClipboardBusyMessage = "Cannot open clipboard.";
inline constexpr const char* kProgramTitle = "Wexmor by Tolvane";

// The hint each control shows.
std::wstring hint_of(Control control);

// The controls a hover rests on: `first`, then the others in the form's
// order.
std::vector<Control> hover_order(Control first);

// A settings file as a user may leave it: the window's place and, around it,
// a section and a key of someone else's, which must stay as they are.
std::string prepared_settings(const Place& place);

// One copy's window: where it is, and where it opened if that is not the
// place the file held (then the file keeps its place until the window is
// moved from there).
struct CopyWindow {
  Place place;
  std::optional<Place> opened_elsewhere;
};

// The system's edit box keeps one step to undo: the text its last change
// took out, where, and how many characters it put in there.
struct UndoStep {
  std::wstring removed;
  int position = 0;
  int inserted = 0;
};

struct WindowState {
  bool running = true;  // false once the program (every copy) has ended
  std::wstring text;
  // The selection runs from the anchor to the caret, where the next
  // Shift+arrow moves it from.
  int anchor = 0;
  int caret = 0;
  Focus focus = Focus::kEdit;
  Front front = Front::kForm;
  UndoStep undo;
  // What the clipboard holds, and how often the last action changed it.
  std::wstring clipboard;
  ClipboardText clipboard_text = ClipboardText::kAnsi;
  int clipboard_changes = 0;
  Box box = Box::kNone;
  CopyWindow window;
  std::optional<CopyWindow> second;  // a second copy, running beside it
  // The place the settings file holds (or, after two copies saved at once,
  // either of two until the file is read), and whether it was prepared.
  Place saved;
  std::optional<Place> or_saved;
  bool prepared = false;
  bool read_only = false;
  // How often the link has handed the home page to the browser.
  int launches = 0;
  // The hints the last action (a hover) showed, one per control it rested
  // on.
  std::vector<std::wstring> hints;

  // The settings file's text as the program leaves it, with the window's
  // place at `place`.
  std::string settings(const Place& place) const;
  std::string settings() const { return settings(saved); }
};

// What the model takes from Wine, which the tests run on, in one place
// (where Windows is known to do otherwise, it says so):
// - the dialog manager's arrow keys step from the button onto the "Tolvane"
//   label, which refuses the focus, so Right and Down keep it on the button
//   (Windows steps over labels);
// - the box's own keys are Wine's edit box's: Up and Down move as Left and
//   Right; its one undo step grows while a change continues the last one
//   (typing on where the last typing ended, Delete at one place, Backspace
//   back from one), and an undo selects what it put back, or with nothing
//   to undo, puts the caret where the last step was;
// - a right click into the box gives it the focus and leaves its selection
//   as it is; its menu's items are "&Undo", "Cu&t" and "&Paste", greyed when
//   they have nothing to do;
// - a window whose thread another window took the foreground from has no
//   focus until it is active again;
// - a window moved off every screen is taken off the X display, and the
//   desktop takes the foreground from it, which no later move gives back:
//   keys then reach no window of the program, until a click on the window
//   activates it (Windows keeps it active where it is);
// - a file made read-only is written all the same by root (Desk).

class WindowModel {
 public:
  // The window as it opens on `desk`, the clipboard holding `clipboard` as
  // 8-bit text: on a first run, or from a file `prepared_settings(*prepared)`.
  // `settings_path` names the file in the box that can't write it.
  WindowModel(Desk desk, std::wstring clipboard, std::optional<Place> prepared,
              std::wstring settings_path = {});

  const WindowState& state() const { return state_; }
  const Desk& desk() const { return desk_; }

  // Whether the action can be given now. While the error box shows, a few
  // keys are left to the system's message box (Ctrl+C and Ctrl+X copy its
  // text on Windows; whether Enter with Shift, Ctrl or Alt presses its
  // button is its own affair), and what moves, closes or starts the window
  // waits until it is closed. The mouse points only at a window that is
  // wholly on a screen. While a second copy runs, only moves, the closes
  // and the session's end come; while the desktop is in front, moves, the
  // taskbar's Close, the session's end and a click that activates the
  // window.
  bool accepts(const Action& action) const;

  void apply(const Action& action);

  // True once an action came that the model can't foresee: a copy of a
  // locator that it knows no line for, a double click on a text of other
  // characters than letters and digits (where the word rules of the
  // system's edit box differ).
  bool lost() const { return lost_; }

  // Once two copies saved at once, the file holds either's place: the one
  // it shows (`or_saved` for the second of the two) is the one it holds
  // from then on.
  void settle_saved(bool or_saved);

  // The error box's text, as the view shows it.
  std::wstring box_message() const;

  // Whether a click on the window's "Locator:" label can be asked for after
  // a step: the window in front, nothing over it, wholly on a screen.
  bool takes_clicks() const;

 private:
  void apply_while_box(const Action& action);
  void apply_to_box(const Action& action);
  void apply_to_button(const Action& action);
  void type(wchar_t c);
  void replace_selection(std::wstring inserted);
  void erase_selection();
  void backspace();
  void delete_forward();
  void undo();
  void move_caret(int caret, bool extend);
  void select_all();
  void focus_edit();
  void show_box(Box box);
  void close_box();
  void copy_selection();
  void copy();
  void paste();
  void close(const Hold& hold);
  void end_session(const Hold& hold);
  void close_both();
  void start(const Hold& hold);
  CopyWindow opened() const;
  bool can_write(const Hold& hold) const;
  std::optional<Place> saved_by(const CopyWindow& window) const;
  bool can_undo() const;
  std::wstring selected() const;

  Desk desk_;
  std::wstring settings_path_;
  WindowState state_;
  Focus focus_before_box_ = Focus::kEdit;
  bool lost_ = false;
};

}  // namespace e2e
