// Random sequences of user actions against the real exe: after every action
// the window must show what the model predicts. A failing sequence is shrunk
// to the shortest one that still fails, and printed with the seed that
// reruns it.
//
//   WEXMOR_MODEL_SEED       the first sequence's seed (sequence i uses seed + i)
//   WEXMOR_MODEL_SEQUENCES  how many sequences to run
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/bounded_wait.h"
#include "tests/e2e/clipboard_access.h"
#include "tests/e2e/narrow_text.h"
#include "tests/e2e/running_wexmor.h"
#include "tests/e2e/user_input.h"
#include "tests/e2e/wexmor_test.h"
#include "tests/e2e/window_model.h"
#include "tests/e2e/window_query.h"

namespace e2e {
namespace {

constexpr std::uint32_t kDefaultSeed = 1717;
constexpr std::uint32_t kDefaultSequences = 60;
// Shrinking starts a fresh exe for every candidate; past this it reports
// the shortest sequence found so far.
constexpr auto kShrinkBudget = std::chrono::seconds(120);
// How long earlier input gets before the window is looked at for a menu.
constexpr DWORD kMenuLookMs = 40;

// --- The actions and how often each is chosen ------------------------------

// A press of `key` with `modifiers` held, as SendInput gets it.
std::vector<KeyStroke> keys(WORD key, std::initializer_list<WORD> modifiers = {}) {
  std::vector<KeyStroke> strokes;
  for (WORD modifier : modifiers) strokes.push_back({modifier, false});
  strokes.push_back({key, false});
  strokes.push_back({key, true});
  for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) {
    strokes.push_back({*it, true});
  }
  return strokes;
}

// Every action: its name in a report, how often it is chosen, and the keys
// it presses (none for the actions that Exe::perform gives otherwise).
struct ActionRow {
  ActionKind kind;
  const char* name;
  std::uint32_t weight;
  std::vector<KeyStroke> strokes;
};

const std::vector<ActionRow>& action_table() {
  static const std::vector<ActionRow> table{
      {ActionKind::kType, "type", 14, {}},
      {ActionKind::kBackspace, "Backspace", 5, keys(VK_BACK)},
      {ActionKind::kHome, "Home", 2, keys(VK_HOME)},
      {ActionKind::kEnd, "End", 2, keys(VK_END)},
      {ActionKind::kEnter, "Enter", 6, keys(VK_RETURN)},
      {ActionKind::kShiftEnter, "Shift+Enter", 1, keys(VK_RETURN, {VK_SHIFT})},
      {ActionKind::kCtrlEnter, "Ctrl+Enter", 1, keys(VK_RETURN, {VK_CONTROL})},
      {ActionKind::kAltEnterEnterUpFirst,
       "Alt+Enter (Enter let go first)",
       2,
       {{VK_MENU, false}, {VK_RETURN, false}, {VK_RETURN, true}, {VK_MENU, true}}},
      {ActionKind::kAltEnterAltUpFirst,
       "Alt+Enter (Alt let go first)",
       2,
       {{VK_MENU, false}, {VK_RETURN, false}, {VK_MENU, true}, {VK_RETURN, true}}},
      {ActionKind::kEscape, "Escape", 1, keys(VK_ESCAPE)},
      {ActionKind::kAltL, "Alt+L", 5, keys('L', {VK_MENU})},
      {ActionKind::kAltC, "Alt+C", 3, keys('C', {VK_MENU})},
      {ActionKind::kTab, "Tab", 5, keys(VK_TAB)},
      {ActionKind::kShiftTab, "Shift+Tab", 3, keys(VK_TAB, {VK_SHIFT})},
      {ActionKind::kClickButton, "click on the button", 3, {}},
      {ActionKind::kPaste, "paste", 6, {}},
      {ActionKind::kHeldEnter, "Enter while another program holds the clipboard", 4, {}},
      {ActionKind::kMove, "move to", 2, {}},
  };
  return table;
}

const ActionRow& row_of(ActionKind kind) {
  for (const ActionRow& row : action_table()) {
    if (row.kind == kind) return row;
  }
  return action_table().front();
}

bool with_alt(const Action& action) {
  for (const KeyStroke& stroke : row_of(action.kind).strokes) {
    if (stroke.key == VK_MENU) return true;
  }
  return false;
}

std::string describe(const Action& action) {
  std::string name = row_of(action.kind).name;
  if (!action.text.empty()) name += " " + quoted(action.text);
  if (action.kind == ActionKind::kMove) {
    name += " " + std::to_string(action.left) + ", " + std::to_string(action.top);
  }
  return name;
}

// Single keys mostly, so that locators, odd lengths and the limit all come
// up; "l" and "c" are also the button's plain accelerators.
const wchar_t* const kTyped[] = {L"j", L"o", L"6", L"5", L"f", L"r", L"2",    L"4",
                                 L"a", L"x", L"s", L"l", L"c", L" ", L"jo65", L"io91wm"};

// Locators, small letters, texts that are no locator, texts too long for
// the box, and look-alikes beyond ASCII (fullwidth "JO65", "JO65FR").
const wchar_t* const kPasted[] = {L"JO65FR24",
                                  L"io91wm",
                                  L"FN31",
                                  L"RR99XX99AA",
                                  L"SA",
                                  L"JO6",
                                  L"A B",
                                  L"\xFF2A\xFF2F\xFF16\xFF15",
                                  L"\xFF2A\xFF2F\xFF16\xFF15\xFF26\xFF32"};

// Raw numbers of std::mt19937, which the standard fixes, turned into choices
// here (the distributions differ between libraries).
class Generator {
 public:
  explicit Generator(std::uint32_t seed) : engine_(seed) {}
  std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(engine_() % n); }

  template <typename T, std::size_t N>
  const T& pick(const T (&table)[N]) {
    return table[below(static_cast<std::uint32_t>(N))];
  }

 private:
  std::mt19937 engine_;
};

Action random_action(Generator& generator, const WindowModel& model) {
  if (model.state().error_box) {
    return {generator.below(2) == 0 ? ActionKind::kEnter : ActionKind::kEscape, {}};
  }
  std::uint32_t total = 0;
  for (const ActionRow& row : action_table()) total += row.weight;
  std::uint32_t roll = generator.below(total);
  ActionKind kind = action_table().front().kind;
  for (const ActionRow& row : action_table()) {
    if (roll < row.weight) {
      kind = row.kind;
      break;
    }
    roll -= row.weight;
  }
  Action action{kind, {}};
  if (kind == ActionKind::kType) action.text = generator.pick(kTyped);
  if (kind == ActionKind::kPaste) action.text = generator.pick(kPasted);
  if (kind == ActionKind::kMove) {
    action.left = 20 * static_cast<int>(generator.below(20));
    action.top = 20 * static_cast<int>(generator.below(15));
  }
  return action;
}

std::vector<Action> random_sequence(std::uint32_t seed) {
  Generator generator(seed);
  WindowModel model(std::wstring(kSentinel.begin(), kSentinel.end()));
  std::vector<Action> actions;
  const std::uint32_t length = 10 + generator.below(11);
  for (std::uint32_t i = 0; i < length; ++i) {
    actions.push_back(random_action(generator, model));
    model.apply(actions.back());
  }
  return actions;
}

// --- What the window shows, field by field ----------------------------------

struct Field {
  const char* name;
  std::string value;
};
using View = std::vector<Field>;

std::string bytes_quoted(const std::string& text) {
  std::string result = "\"";
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 32 && u < 127) {
      result.push_back(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", u);
      result += escaped;
    }
  }
  return result + "\"";
}

// The clipboard's CF_TEXT for a text: for one placed as UTF-16, the system
// makes the 8-bit text in the ANSI code page, as it does for every reader.
std::string ansi_of(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), result.data(), size,
                      nullptr, nullptr);
  return result;
}

std::string position_text(int left, int top) {
  return std::to_string(left) + ", " + std::to_string(top);
}

const char* focus_name(Focus focus) {
  switch (focus) {
    case Focus::kEdit:
      return "locator box";
    case Focus::kButton:
      return "button";
    case Focus::kErrorBox:
      return "error box";
  }
  return "?";
}

// Whether the window took a click on its "Locator:" label: the last check
// of every step while no box is open. See Exe::take_click().
constexpr const char* kTakesClick = "yes";
constexpr const char* kNotAsked = "-";

View view_of(const WindowState& state) {
  const auto [start, end] = state.selection;
  return {
      {"text", quoted(state.text)},
      {"selection", std::to_string(start) + ".." + std::to_string(end)},
      {"focus", focus_name(state.focus)},
      {"foreground", state.error_box ? "error box" : "form"},
      {"clipboard", bytes_quoted(ansi_of(state.clipboard))},
      {"error boxes", state.error_box ? "1" : "0"},
      {"position", position_text(state.left, state.top)},
      {"takes a click", state.error_box ? kNotAsked : kTakesClick},
  };
}

bool same(const View& a, const View& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].value != b[i].value) return false;
  }
  return true;
}

std::vector<std::string> differing(const View& model, const View& exe) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < model.size(); ++i) {
    if (model[i].value != exe[i].value) names.emplace_back(model[i].name);
  }
  return names;
}

std::string side_by_side(const View& model, const View& exe) {
  std::string table = "    field           model                          exe\n";
  for (std::size_t i = 0; i < model.size(); ++i) {
    char line[256];
    std::snprintf(line, sizeof line, "  %s %-15s %-30s %s\n",
                  model[i].value == exe[i].value ? " " : "*", model[i].name, model[i].value.c_str(),
                  exe[i].value.c_str());
    table += line;
  }
  return table;
}

// --- The exe, driven and read as a user and the other programs do ----------

class Exe {
 public:
  explicit Exe(RunningWexmor& app) : app_(app) {}

  void perform(const Action& action, const WindowModel& model);

  // The window takes a press and release on its "Locator:" label, which does
  // nothing. Input is handled in order, so once the label has the mouse
  // capture every earlier key and click has been handled too: a step whose
  // outcome is "nothing changed" then really is that. Only asked while the
  // form is the foreground, so that the click never activates it; a menu or
  // a box in the way keeps the label from taking it.
  std::string take_click(bool after_alt = false);

  View view(const std::string& takes_click);

  HWND box() const { return find_top_level(app_.process_id(), L"#32770"); }

 private:
  GUITHREADINFO thread_info() const;
  std::string clipboard();
  std::string window_name(HWND window);

  RunningWexmor& app_;
  bool left_point_ = false;
  DWORD clipboard_sequence_ = 0;
  std::string clipboard_;
};

void Exe::perform(const Action& action, const WindowModel& model) {
  if (const auto& strokes = row_of(action.kind).strokes; !strokes.empty()) {
    send_keys(strokes);
    return;
  }
  switch (action.kind) {
    case ActionKind::kType: {
      std::string typed;
      for (wchar_t c : action.text) typed.push_back(static_cast<char>(c));
      type_text(typed);
      break;
    }
    case ActionKind::kClickButton: {
      const POINT centre = centre_on_screen(app_.button());
      left_button_at(centre, false);
      left_button_at(centre, true);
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
      if (model.state().error_box) {
        wait_until([&] { return box() != nullptr; });
      } else {
        take_click();
      }
      break;
    }
    case ActionKind::kMove:
      SetWindowPos(app_.form(), nullptr, action.left, action.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    default:
      break;  // keys only, sent above
  }
}

std::string Exe::take_click(bool after_alt) {
  // The form comes back to the foreground a moment after the box goes.
  if (!wait_until([&] { return GetForegroundWindow() == app_.form(); })) {
    return "not asked: the form is not the foreground";
  }
  // A key together with Alt can leave the window in menu mode, where a click
  // would only end the menu and so hide that. The look comes after a moment
  // for the earlier input, as input is never known to be handled before the
  // click itself; a slow machine may make this miss a menu, never invent one.
  if (after_alt) {
    Sleep(kMenuLookMs);
    const GUITHREADINFO before = thread_info();
    if ((before.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) != 0) {
      return "no: in menu mode, the capture with " + window_name(before.hwndCapture);
    }
  }
  HWND label = app_.control(kLocatorLabelId);
  const RECT rect = window_rect(label);
  // Two points far enough apart that two clicks in a row make no double click.
  left_point_ = !left_point_;
  const POINT point{left_point_ ? rect.left + 3 : rect.right - 3, (rect.top + rect.bottom) / 2};
  auto capture = [&] { return thread_info().hwndCapture; };
  left_button_at(point, false);
  const bool pressed = wait_until([&] { return capture() == label; });
  left_button_at(point, true);
  if (!pressed) {
    return "no: the capture is with " + window_name(capture()) + ", the pointer over " +
           window_name(WindowFromPoint(point));
  }
  if (!wait_until([&] { return capture() == nullptr; })) return "no: the label kept the capture";
  return kTakesClick;
}

GUITHREADINFO Exe::thread_info() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(app_.form(), nullptr), &info);
  return info;
}

std::string Exe::clipboard() {
  // Read only when it changed, so the driver does not keep opening the
  // clipboard while the program may want it.
  const DWORD sequence = GetClipboardSequenceNumber();
  if (sequence != clipboard_sequence_ || clipboard_.empty()) {
    const auto text = clipboard_text();
    clipboard_ = text ? bytes_quoted(*text) : "(no text)";
    clipboard_sequence_ = sequence;
  }
  return clipboard_;
}

std::string Exe::window_name(HWND window) {
  if (window == nullptr) return "none";
  if (window == app_.edit()) return focus_name(Focus::kEdit);
  if (window == app_.button()) return focus_name(Focus::kButton);
  if (window == app_.form()) return "form";
  if (window == app_.control(kLocatorLabelId)) return "\"Locator:\" label";
  HWND root = GetAncestor(window, GA_ROOT);
  DWORD process = 0;
  GetWindowThreadProcessId(root, &process);
  if (process == app_.process_id() && class_name_of(root) == L"#32770") {
    return focus_name(Focus::kErrorBox);
  }
  return "other (" + narrow(class_name_of(window)) + ")";
}

View Exe::view(const std::string& takes_click) {
  const RECT rect = window_rect(app_.form());
  const Selection selection = selection_of(app_.edit());
  int boxes = 0;
  for (HWND window : top_level_windows(app_.process_id())) {
    if (IsWindowVisible(window) && class_name_of(window) == L"#32770") ++boxes;
  }
  return {
      {"text", quoted(text_of(app_.edit()))},
      {"selection", std::to_string(selection.start) + ".." + std::to_string(selection.end)},
      {"focus", window_name(focus_in_thread_of(app_.form()))},
      {"foreground", window_name(GetForegroundWindow())},
      {"clipboard", clipboard()},
      {"error boxes", std::to_string(boxes)},
      {"position", position_text(rect.left, rect.top)},
      {"takes a click", takes_click},
  };
}

// --- One sequence -----------------------------------------------------------

struct Failure {
  std::size_t step = 0;  // 0: at the start; past the last action: at the end
  std::string action;
  std::string table;
  std::vector<std::string> fields;
};

// The position in the settings file, as the model's position field shows it.
std::string saved_position(const std::optional<std::string>& settings) {
  if (!settings) return "(no file)";
  auto value = [&](const std::string& key) -> std::string {
    const auto at = settings->find("\n" + key + "=");
    if (at == std::string::npos) return "?";
    const auto start = at + key.size() + 2;
    return settings->substr(start, settings->find_first_of("\r\n", start) - start);
  };
  return value("Left") + ", " + value("Top");
}

std::optional<Failure> run_sequence(const std::vector<Action>& actions) {
  if (!put_clipboard_text(kSentinel)) return Failure{0, "start", "", {"clipboard"}};
  WindowModel model(std::wstring(kSentinel.begin(), kSentinel.end()));
  RunningWexmor app;
  if (!app.started()) return Failure{0, "start", "  " + app.failure() + "\n", {"start"}};
  Exe exe(app);

  // Waits for the exe to show what the model predicts, then compares once.
  // `action` is null at the start.
  auto check = [&](std::size_t step, const Action* action) -> std::optional<Failure> {
    const View expected = view_of(model.state());
    const std::string takes_click = model.state().error_box
                                        ? kNotAsked
                                        : exe.take_click(action != nullptr && with_alt(*action));
    View shown;
    wait_until([&] {
      shown = exe.view(takes_click);
      return same(expected, shown);
    });
    if (same(expected, shown)) return std::nullopt;
    const std::string name = action == nullptr       ? "start"
                             : step > actions.size() ? "Escape on the box still open"
                                                     : describe(*action);
    return Failure{step, name, side_by_side(expected, shown), differing(expected, shown)};
  };

  // The program makes its form the foreground itself.
  if (auto failure = check(0, nullptr)) return failure;
  std::size_t step = 0;
  for (const Action& action : actions) {
    ++step;
    if (!model.accepts(action)) continue;
    model.apply(action);
    exe.perform(action, model);
    if (auto failure = check(step, &action)) return failure;
  }
  if (model.state().error_box) {
    const Action escape{ActionKind::kEscape, {}};
    model.apply(escape);
    exe.perform(escape, model);
    if (auto failure = check(step + 1, &escape)) return failure;
  }

  app.close();
  const std::string expected = position_text(model.state().left, model.state().top);
  const std::string saved = saved_position(app.settings_text());
  if (saved != expected) {
    return Failure{actions.size() + 1,
                   "close",
                   "  * settings file   " + expected + " (model), " + saved + " (exe)\n",
                   {"settings file"}};
  }
  return std::nullopt;
}

// --- Shrinking and the report ----------------------------------------------

bool shares_a_field(const Failure& a, const Failure& b) {
  for (const auto& field : a.fields) {
    for (const auto& other : b.fields) {
      if (field == other) return true;
    }
  }
  return false;
}

struct Shrunk {
  std::vector<Action> actions;
  Failure failure;
  int runs = 0;
};

// Drops runs of actions, halving their length, while the sequence still
// fails in one of the same fields.
Shrunk shrink(std::vector<Action> actions, const Failure& failure) {
  const auto deadline = std::chrono::steady_clock::now() + kShrinkBudget;
  // The actions after the failing step play no part.
  if (failure.step < actions.size()) actions.resize(failure.step);
  Shrunk result{actions, failure, 0};
  for (std::size_t chunk = (actions.size() + 1) / 2; chunk >= 1; chunk /= 2) {
    for (std::size_t start = 0; start < result.actions.size();) {
      if (std::chrono::steady_clock::now() > deadline) return result;
      std::vector<Action> candidate = result.actions;
      const std::size_t count = std::min(chunk, candidate.size() - start);
      candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(start),
                      candidate.begin() + static_cast<std::ptrdiff_t>(start + count));
      ++result.runs;
      const auto again = run_sequence(candidate);
      if (again && shares_a_field(*again, failure)) {
        if (again->step < candidate.size()) candidate.resize(again->step);
        result.actions = std::move(candidate);
        result.failure = *again;
      } else {
        start += count;
      }
    }
    if (chunk == 1) break;
  }
  return result;
}

std::string listing(const std::vector<Action>& actions) {
  std::string text;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    text += "  " + std::to_string(i + 1) + ". " + describe(actions[i]) + "\n";
  }
  return text;
}

std::string failure_text(const Failure& failure, std::size_t actions) {
  std::string where = failure.step == 0 ? "at the start"
                      : failure.step > actions
                          ? "at the end (" + failure.action + ")"
                          : "at step " + std::to_string(failure.step) + ": " + failure.action;
  return where + "\n" + failure.table;
}

std::uint32_t setting(const char* name, std::uint32_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
}

TEST(ModelTest, EverySequenceShowsWhatTheModelPredicts) {
  const std::uint32_t seed = setting("WEXMOR_MODEL_SEED", kDefaultSeed);
  const std::uint32_t sequences = setting("WEXMOR_MODEL_SEQUENCES", kDefaultSequences);
  const auto started = std::chrono::steady_clock::now();
  std::size_t actions_run = 0;
  for (std::uint32_t i = 0; i < sequences; ++i) {
    const std::uint32_t sequence_seed = seed + i;
    const std::vector<Action> actions = random_sequence(sequence_seed);
    actions_run += actions.size();
    const auto failure = run_sequence(actions);
    if (!failure) continue;
    const Shrunk shrunk = shrink(actions, *failure);
    ADD_FAILURE() << "Sequence " << i + 1 << " of " << sequences << " (seed " << sequence_seed
                  << ", " << actions.size() << " actions) failed "
                  << failure_text(*failure, actions.size()) << "\nShortest sequence found ("
                  << shrunk.actions.size() << " actions, " << shrunk.runs << " shrinking runs):\n"
                  << listing(shrunk.actions) << "It fails "
                  << failure_text(shrunk.failure, shrunk.actions.size())
                  << "\nRun the sequence again: WEXMOR_MODEL_SEED=" << sequence_seed
                  << " WEXMOR_MODEL_SEQUENCES=1 ctest --preset windows -R e2e_model\n";
    return;
  }
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
  std::printf("%u sequences of seed %u, %zu actions, %lld s\n", sequences, seed, actions_run,
              static_cast<long long>(seconds.count()));
}

}  // namespace
}  // namespace e2e
