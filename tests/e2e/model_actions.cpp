/*
 * Holds the model test's user actions in one table and turns a single action into text for
 * reports. The strokes of most keyboard rows come from keys(); the two Alt+Enter rows spell theirs
 * out, since they differ in which key is let go first. Both report functions take the action's
 * name from row_of() and add to it: describe() adds text and places, and passes the other kinds on
 * to kind_of(), which adds the variant.
 */
#include "tests/e2e/model_actions.h"

#include <initializer_list>
#include <iterator>

namespace e2e {
namespace {

// A press of `key` with `modifiers` held, as SendInput gets it.
std::vector<KeyStroke> keys(WORD key, std::initializer_list<WORD> modifiers = {}) {
  // Modifiers go down in the order given and come up in reverse, around the key: 'L' with VK_MENU
  // gives Alt down, L down, L up, Alt up. Without the closing releases a modifier would stay held
  // for the strokes that follow.
  std::vector<KeyStroke> strokes;
  for (WORD modifier : modifiers) strokes.push_back({modifier, false});
  strokes.push_back({key, false});
  strokes.push_back({key, true});
  for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) {
    strokes.push_back({*it, true});
  }
  return strokes;
}

std::string after(int characters) {
  return "after " + std::to_string(characters) + (characters == 1 ? " character" : " characters");
}

}  // namespace

const std::vector<ActionRow>& action_table() {
  using enum ActionKind;
  // Built once, on the first call, and not changed afterwards, so references to its rows stay good
  // while tests run. Each kind needs one row only: row_of() stops at the first match.
  static const std::vector<ActionRow> table{
      {kType, "type", 14, Hand::kKeyboard, {}},
      {kBackspace, "Backspace", 4, Hand::kKeyboard, keys(VK_BACK)},
      {kDelete, "Delete", 3, Hand::kKeyboard, keys(VK_DELETE)},
      {kLeft, "Left", 3, Hand::kKeyboard, keys(VK_LEFT)},
      {kRight, "Right", 3, Hand::kKeyboard, keys(VK_RIGHT)},
      {kShiftLeft, "Shift+Left", 3, Hand::kKeyboard, keys(VK_LEFT, {VK_SHIFT})},
      {kShiftRight, "Shift+Right", 3, Hand::kKeyboard, keys(VK_RIGHT, {VK_SHIFT})},
      {kHome, "Home", 2, Hand::kKeyboard, keys(VK_HOME)},
      {kEnd, "End", 2, Hand::kKeyboard, keys(VK_END)},
      {kShiftHome, "Shift+Home", 2, Hand::kKeyboard, keys(VK_HOME, {VK_SHIFT})},
      {kShiftEnd, "Shift+End", 2, Hand::kKeyboard, keys(VK_END, {VK_SHIFT})},
      {kCtrlA, "Ctrl+A", 2, Hand::kKeyboard, keys('A', {VK_CONTROL})},
      {kCtrlC, "Ctrl+C", 4, Hand::kKeyboard, keys('C', {VK_CONTROL})},
      {kCtrlX, "Ctrl+X", 3, Hand::kKeyboard, keys('X', {VK_CONTROL})},
      {kCtrlV, "Ctrl+V", 3, Hand::kKeyboard, keys('V', {VK_CONTROL})},
      {kEnter, "Enter", 6, Hand::kKeyboard, keys(VK_RETURN)},
      {kShiftEnter, "Shift+Enter", 1, Hand::kKeyboard, keys(VK_RETURN, {VK_SHIFT})},
      {kCtrlEnter, "Ctrl+Enter", 1, Hand::kKeyboard, keys(VK_RETURN, {VK_CONTROL})},
      {kAltEnterEnterUpFirst,
       "Alt+Enter (Enter let go first)",
       2,
       Hand::kKeyboard,
       {{VK_MENU, false}, {VK_RETURN, false}, {VK_RETURN, true}, {VK_MENU, true}}},
      {kAltEnterAltUpFirst,
       "Alt+Enter (Alt let go first)",
       2,
       Hand::kKeyboard,
       {{VK_MENU, false}, {VK_RETURN, false}, {VK_MENU, true}, {VK_RETURN, true}}},
      {kEscape, "Escape", 1, Hand::kKeyboard, keys(VK_ESCAPE)},
      {kAltL, "Alt+L", 4, Hand::kKeyboard, keys('L', {VK_MENU})},
      {kAltC, "Alt+C", 3, Hand::kKeyboard, keys('C', {VK_MENU})},
      {kTab, "Tab", 4, Hand::kKeyboard, keys(VK_TAB)},
      {kShiftTab, "Shift+Tab", 2, Hand::kKeyboard, keys(VK_TAB, {VK_SHIFT})},
      {kShiftInsert, "Shift+Insert", 2, Hand::kKeyboard, keys(VK_INSERT, {VK_SHIFT})},
      {kCtrlZ, "Ctrl+Z", 3, Hand::kKeyboard, keys('Z', {VK_CONTROL})},
      {kUp, "Up", 1, Hand::kKeyboard, keys(VK_UP)},
      {kDown, "Down", 1, Hand::kKeyboard, keys(VK_DOWN)},
      {kClickButton, "click on the button", 3, Hand::kMouse, {}},
      {kClickLabel, "click on the \"Locator:\" label", 1, Hand::kMouse, {}},
      {kClickBox, "click into the box", 3, Hand::kMouse, {}},
      {kDrag, "drag in the box", 3, Hand::kMouse, {}},
      {kDoubleClick, "double click in the box", 2, Hand::kMouse, {}},
      {kMenuPaste, "the box's menu, Paste", 2, Hand::kMouse, {}},
      {kMenuCut, "the box's menu, Cut", 2, Hand::kMouse, {}},
      {kMenuUndo, "the box's menu, Undo", 2, Hand::kMouse, {}},
      {kHover, "the pointer rests on", 3, Hand::kMouse, {}},
      {kClickLink, "click on \"Tolvane\"", 2, Hand::kMouse, {}},
      {kPaste, "paste", 5, Hand::kKeyboard, {}},
      {kHeldEnter, "Enter while another program holds the clipboard", 4, Hand::kKeyboard, {}},
      // The rows of weight 0 are drawn where they belong: the posted
      // commands while a box shows, a start once the program has ended, the
      // second copy's moves and close while it runs, the taskbar's Close
      // while the desktop is in front, a writable file again after a
      // read-only one.
      {kPostedCommands,
       "the button's command and a click on the link posted, the clipboard held",
       0,
       Hand::kElsewhere,
       {}},
      {kMove, "move to", 4, Hand::kElsewhere, {}},
      {kRestart, "Alt+F4 and start again", 2, Hand::kKeyboard, {}},
      {kClose, "Alt+F4", 3, Hand::kKeyboard, {}},
      {kStart, "start again", 0, Hand::kElsewhere, {}},
      {kSessionEnd, "Windows ends the session", 2, Hand::kElsewhere, {}},
      {kCancelledSessionEnd,
       "Windows asks to end the session, then goes on",
       1,
       Hand::kElsewhere,
       {}},
      {kSecondCopy, "a second copy started beside it", 3, Hand::kElsewhere, {}},
      {kMoveSecond, "the second copy moved to", 0, Hand::kElsewhere, {}},
      {kCloseBoth, "both copies closed at once from the taskbar", 0, Hand::kElsewhere, {}},
      {kCloseFromTaskbar, "the taskbar button's Close", 0, Hand::kElsewhere, {}},
      {kReadOnly, "the settings file made read-only", 1, Hand::kElsewhere, {}},
      {kWritable, "the settings file made writable again", 0, Hand::kElsewhere, {}},
  };
  return table;
}

// A kind with no row gets the first one and is reported as "type", so a new ActionKind needs a row
// here to appear under its own name.
const ActionRow& row_of(ActionKind kind) {
  for (const ActionRow& row : action_table()) {
    if (row.kind == kind) return row;
  }
  return action_table().front();
}

namespace {

const char* spot_name(Spot spot) {
  switch (spot) {
    case Spot::kOnScreen:
      return "on screen";
    case Spot::kOffEveryScreen:
      return "off every screen";
    case Spot::kInReach:
      return "at an edge, the caption in reach";
    case Spot::kOutOfReach:
      return "at an edge, the caption out of reach";
    case Spot::kOtherMonitor:
      return "on another monitor";
  }
  // Reached only by a value without a case above. As the switch has no default, compilers that
  // check enum switches can point out a new Spot left unnamed.
  return "?";
}

const char* control_name(Control control) {
  switch (control) {
    case Control::kLocatorLabel:
      return "the \"Locator:\" label";
    case Control::kBox:
      return "the box";
    case Control::kButton:
      return "the button";
    case Control::kLink:
      return "\"Tolvane\"";
  }
  return "?";
}

std::string hold_text(const Hold& hold) {
  // With the file free, others_read has no bearing and stays out of the text.
  if (hold.time == HoldTime::kNone) return "the settings file free";
  // Any time other than kNone and kMoment reads as "past the wait".
  return std::string("the settings file held by another program ") +
         (hold.time == HoldTime::kMoment ? "for a moment" : "past the wait") +
         (hold.others_read ? ", letting others read it" : "");
}

// The kinds whose report tells how the settings file is held. For the others, kRestart among them,
// the hold is left out, so a kind that starts to use one must be added here, or its variants are
// counted as the same.
bool has_hold(ActionKind kind) {
  return kind == ActionKind::kClose || kind == ActionKind::kCloseFromTaskbar ||
         kind == ActionKind::kStart || kind == ActionKind::kSessionEnd;
}

}  // namespace

// Two moves to different places on screen give the same string, "move to (on screen)"; coordinates
// added here would split one variant into many.
std::string kind_of(const Action& action) {
  std::string name = row_of(action.kind).name;
  switch (action.kind) {
    case ActionKind::kMove:
    case ActionKind::kMoveSecond:
      return name + " (" + spot_name(action.spot) + ")";
    case ActionKind::kHover:
      return name + " " + control_name(action.control) + ", then on the others";
    case ActionKind::kCloseBoth:
      return name + (action.second_first ? ", the second first" : ", the first first");
    default:
      break;
  }
  // The four kinds of has_hold() name the hold even when there is none, as in "Alt+F4, the
  // settings file free".
  if (has_hold(action.kind)) return name + ", " + hold_text(action.hold);
  return name;
}

std::string describe(const Action& action) {
  std::string name = row_of(action.kind).name;
  switch (action.kind) {
    case ActionKind::kType:
    case ActionKind::kPaste:
      return name + " " + quoted(action.text);
    case ActionKind::kClickBox:
    case ActionKind::kDoubleClick:
      return name + " " + after(action.from);
    case ActionKind::kDrag:
      // From 1 to 5 this reads "drag in the box from after 1 character to after 5 characters".
      return name + " from " + after(action.from) + " to " + after(action.to);
    case ActionKind::kMove:
    case ActionKind::kMoveSecond:
      return name + " " + std::to_string(action.left) + ", " + std::to_string(action.top) + " (" +
             spot_name(action.spot) + ")";
    default:
      // A kind that gains text or places needs a case above, or the report drops them without
      // notice.
      return kind_of(action);
  }
}

}  // namespace e2e
