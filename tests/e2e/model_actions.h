// The one table of the model test's user actions: how each is named in a
// report, how often it is chosen, which hand gives it, and the keys it
// presses (none for those that the driver gives otherwise).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/window_model.h"
#include "tests/support/user_input.h"

namespace e2e {

// The sequences without clicks give no action of the mouse's.
enum class Hand { kKeyboard, kMouse, kElsewhere };

struct ActionRow {
  ActionKind kind;
  const char* name;
  std::uint32_t weight;
  Hand hand;
  std::vector<KeyStroke> strokes;
};

const std::vector<ActionRow>& action_table();
const ActionRow& row_of(ActionKind kind);

// The action as a report names it.
std::string describe(const Action& action);

// The action's kind and variant (where a move goes, how the file is held,
// which control), without its text and places: what the run's counts tell
// apart.
std::string kind_of(const Action& action);

}  // namespace e2e
