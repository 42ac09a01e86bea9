/*
 * Keeps one row for each user action and answers from it both what to send and what to call it.
 * Exe::perform asks row_of for the key strokes and sends them as they stand; where a row has none,
 * it picks the input by kind instead. describe starts from the same row's name and adds the
 * action's own text, caret places or coordinates. The table is built on first use and never
 * changes afterwards.
 */
#include "tests/e2e/model_actions.h"

#include <initializer_list>
#include <iterator>

namespace e2e {
namespace {

// A press of `key` with `modifiers` held, as SendInput gets it.
std::vector<KeyStroke> keys(WORD key, std::initializer_list<WORD> modifiers = {}) {
  std::vector<KeyStroke> strokes;
  for (WORD modifier : modifiers) strokes.push_back({modifier, false});
  strokes.push_back({key, false});
  strokes.push_back({key, true});
  // Modifiers come up in the reverse order of going down, and all of them do, so none stays held
  // into the next action. For 'L' with VK_MENU the strokes are Alt down, L down, L up, Alt up.
  for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) {
    strokes.push_back({*it, true});
  }
  return strokes;
}

// A caret place in words: 1 gives "after 1 character", 0 gives "after 0 characters".
std::string after(int characters) {
  return "after " + std::to_string(characters) + (characters == 1 ? " character" : " characters");
}

}  // namespace

const std::vector<ActionRow>& action_table() {
  using enum ActionKind;
  // A row with empty strokes needs a case of its own in Exe::perform, or the action does nothing.
  // The two Alt+Enter rows list their strokes by hand because keys() can only let the key go
  // before its modifiers, and the second row needs Alt up first.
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
      {kClickButton, "click on the button", 3, Hand::kMouse, {}},
      {kClickLabel, "click on the \"Locator:\" label", 1, Hand::kMouse, {}},
      {kClickBox, "click into the box", 3, Hand::kMouse, {}},
      {kDrag, "drag in the box", 3, Hand::kMouse, {}},
      {kDoubleClick, "double click in the box", 2, Hand::kMouse, {}},
      {kPaste, "paste", 5, Hand::kKeyboard, {}},
      {kHeldEnter, "Enter while another program holds the clipboard", 4, Hand::kKeyboard, {}},
      {kMove, "move to", 2, Hand::kElsewhere, {}},
      {kRestart, "Alt+F4 and start again", 2, Hand::kKeyboard, {}},
  };
  return table;
}

const ActionRow& row_of(ActionKind kind) {
  for (const ActionRow& row : action_table()) {
    if (row.kind == kind) return row;
  }
  // A kind without a row gets the first one, "type", so the reference is valid but the name is
  // another action's.
  return action_table().front();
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
    // A click with from 3 reads "click into the box after 3 characters".
    case ActionKind::kDrag:
      return name + " from " + after(action.from) + " to " + after(action.to);
    case ActionKind::kMove:
      return name + " " + std::to_string(action.left) + ", " + std::to_string(action.top);
    // These names are complete by themselves; a new kind that carries a value needs a case above
    // for the report to show it.
    default:
      return name;
  }
}

}  // namespace e2e
