// Random sequences of user actions against the real exe: after every action
// the window, the clipboard and the settings file must show what the model
// predicts. A failing sequence is shrunk, for a bounded time, to the
// shortest one found that still fails, and printed with the seed that
// reruns it.
//
//   WEXMOR_MODEL_SEED            the first sequence's seed (sequence i uses seed + i)
//   WEXMOR_MODEL_SEQUENCES       how many sequences to run
//   WEXMOR_MODEL_SHRINK_SECONDS  how long a failure is shrunk (0: not at all)
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/model_actions.h"
#include "tests/e2e/model_exe.h"
#include "tests/e2e/model_view.h"
#include "tests/e2e/wexmor_test.h"
#include "tests/e2e/window_model.h"
#include "tests/support/bounded_wait.h"
#include "tests/support/clipboard_access.h"
#include "tests/support/known_lines.h"

namespace e2e {
namespace {

constexpr std::uint32_t kDefaultSeed = 1717;
constexpr std::uint32_t kDefaultSequences = 60;
// Shrinking starts a fresh exe for every candidate; past this it reports
// the shortest sequence found so far.
constexpr std::uint32_t kDefaultShrinkSeconds = 120;

// --- Sequences ----------------------------------------------------------------

// One run of the exe: with clicks (mouse actions, and a click on the label
// after each step) or keys alone, from a first run or a settings file that a
// user left.
struct Sequence {
  bool clicks = true;
  std::optional<Place> prepared;
  std::vector<Action> actions;
};

// Single keys mostly, so that locators, odd lengths and the limit all come
// up; "l" and "c" are also the button's plain accelerators, a blank is what
// presses the button and closes the error box. Beyond ASCII: letters with
// and without capitals, and a fullwidth one.
const wchar_t* const kTyped[] = {L"j",      L"o",      L"6",      L"5",      L"f",     L"r", L"2",
                                 L"4",      L"a",      L"x",      L"s",      L"l",     L"c", L" ",
                                 L"\u00E9", L"\u00F8", L"\u00DF", L"\u0436", L"\uFF4A"};

// Texts that are no locator, too long for the box, with a blank, and
// look-alikes beyond ASCII (fullwidth "JO65", "JO65FR", "jo").
const wchar_t* const kPasted[] = {L"RR99XX99AA",
                                  L"SA",
                                  L"JO6",
                                  L"A B",
                                  L"\u00E9t\u00E9",
                                  L"\uFF2A\uFF2F\uFF16\uFF15",
                                  L"\uFF2A\uFF2F\uFF16\uFF15\uFF26\uFF32",
                                  L"\uFF4A\uFF4F"};

// Raw numbers of std::mt19937, which the standard fixes, turned into choices
// here (the distributions differ between libraries).
class Generator {
 public:
  explicit Generator(std::uint32_t seed) : engine_(seed) {}
  std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(engine_() % n); }
  int place_in(const std::wstring& text) {
    return static_cast<int>(below(static_cast<std::uint32_t>(text.size()) + 1));
  }

  template <typename T, std::size_t N>
  const T& pick(const T (&table)[N]) {
    return table[below(static_cast<std::uint32_t>(N))];
  }

 private:
  std::mt19937 engine_;
};

std::wstring widened(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// A locator the model knows, as typed (in small letters) or as pasted.
std::wstring known_locator(Generator& generator, bool small) {
  std::wstring text = widened(generator.pick(kKnownLines).locator);
  if (small) {
    for (auto& c : text) c = static_cast<wchar_t>(c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c);
  }
  return text;
}

// A row of the table, by weight, among those that `wanted` lets through.
template <typename Wanted>
ActionKind weighted_kind(Generator& generator, Wanted wanted) {
  std::uint32_t total = 0;
  for (const ActionRow& row : action_table()) {
    if (wanted(row)) total += row.weight;
  }
  std::uint32_t roll = generator.below(total);
  for (const ActionRow& row : action_table()) {
    if (!wanted(row)) continue;
    if (roll < row.weight) return row.kind;
    roll -= row.weight;
  }
  return action_table().front().kind;
}

// How another program holds the settings file: at half the closes, starts
// and session ends not at all, else for a moment or past the wait, with or
// without letting others read it.
Hold random_hold(Generator& generator) {
  static const HoldTime kTimes[] = {HoldTime::kNone, HoldTime::kNone, HoldTime::kMoment,
                                    HoldTime::kPastTheWait};
  const HoldTime time = generator.pick(kTimes);
  return {time, time != HoldTime::kNone && generator.below(2) == 0};
}

// Where a move takes the window: mostly on screen (where the mouse can
// reach it), else off every screen, to an edge of the screen (the caption
// just in reach, or just not, or a sliver), or onto another monitor where
// the desk has one.
void place_move(Generator& generator, const Desk& desk, Action& action) {
  const std::vector<Place> off = places_off_every_screen(desk);
  const std::vector<Place> in_reach = places_at_an_edge(desk, true);
  const std::vector<Place> out_of_reach = places_at_an_edge(desk, false);
  const std::vector<Place> others = places_on_other_monitors(desk);
  const std::uint32_t roll = generator.below(20);
  const auto take = [&](const std::vector<Place>& places, Spot spot) {
    if (places.empty()) return false;
    const Place& place = places[generator.below(static_cast<std::uint32_t>(places.size()))];
    action.left = place.left;
    action.top = place.top;
    action.spot = spot;
    return true;
  };
  if (roll < 3 && take(off, Spot::kOffEveryScreen)) return;
  if (roll >= 3 && roll < 5 && take(in_reach, Spot::kInReach)) return;
  if (roll >= 5 && roll < 8 && take(out_of_reach, Spot::kOutOfReach)) return;
  if (roll >= 8 && roll < 11 && take(others, Spot::kOtherMonitor)) return;
  action.left = 20 * static_cast<int>(generator.below(20));
  action.top = 20 * static_cast<int>(generator.below(15));
  action.spot = Spot::kOnScreen;
}

// The kind of the next action, by what the window shows now.
ActionKind draw_kind(Generator& generator, const WindowModel& model, bool clicks) {
  using enum ActionKind;
  const WindowState& state = model.state();
  if (!state.running)
    return generator.below(8) == 0 ? (state.read_only ? kWritable : kReadOnly) : kStart;
  if (state.second) {
    static const ActionKind kBeside[] = {kMove,       kMove,       kMoveSecond,
                                         kMoveSecond, kMoveSecond, kCloseBoth,
                                         kCloseBoth,  kSessionEnd, kCancelledSessionEnd};
    return generator.pick(kBeside);
  }
  if (state.box != Box::kNone) {
    // One in three of the actions while the box shows close it; one in
    // eight posts commands to the form, one in twenty-four ends the session.
    const std::uint32_t roll = generator.below(24);
    if (roll < 8) {
      static const ActionKind kClosing[] = {kEnter, kEscape, kType};
      return generator.pick(kClosing);
    }
    if (roll < 11) return kPostedCommands;
    if (roll == 11) return kSessionEnd;
    // The others are keys and clicks on the window, half and half, which
    // must not reach it.
    const bool mouse = clicks && generator.below(2) == 0;
    return weighted_kind(generator, [&](const ActionRow& row) {
      return (row.hand == Hand::kMouse) == mouse && row.hand != Hand::kElsewhere;
    });
  }
  if (state.front == Front::kDesktop) {
    static const ActionKind kAway[] = {
        kCloseFromTaskbar, kCloseFromTaskbar, kCloseFromTaskbar, kSessionEnd, kMove, kClickLabel};
    return generator.pick(kAway);
  }
  // A window moved where it must be brought into view is mostly started
  // again soon, so that the start meets its place.
  const Place& place = state.window.place;
  if (!wholly_on_the_main_monitor(place, model.desk()) && generator.below(2) == 0) {
    static const ActionKind kAgain[] = {kRestart, kRestart, kClose, kSessionEnd};
    return generator.pick(kAgain);
  }
  if (state.read_only && generator.below(4) == 0) return kWritable;
  return weighted_kind(generator,
                       [&](const ActionRow& row) { return clicks || row.hand != Hand::kMouse; });
}

Action draw(Generator& generator, const WindowModel& model, bool clicks) {
  const WindowState& state = model.state();
  const ActionKind kind = draw_kind(generator, model, clicks);
  Action action{kind, {}};
  switch (kind) {
    case ActionKind::kType:
      // While the box shows, a blank is what closes it.
      action.text = state.box != Box::kNone && generator.below(2) == 0 ? L" "
                    : generator.below(5) == 0 ? known_locator(generator, true)
                                              : generator.pick(kTyped);
      break;
    case ActionKind::kPaste:
      action.text = generator.below(2) == 0 ? known_locator(generator, generator.below(2) == 0)
                                            : generator.pick(kPasted);
      break;
    case ActionKind::kClickBox:
    case ActionKind::kDoubleClick:
      action.from = generator.place_in(state.text);
      break;
    case ActionKind::kDrag:
      action.from = generator.place_in(state.text);
      action.to = generator.place_in(state.text);
      break;
    case ActionKind::kMove:
    case ActionKind::kMoveSecond:
      place_move(generator, model.desk(), action);
      break;
    case ActionKind::kHover: {
      static const Control kControls[] = {Control::kLocatorLabel, Control::kBox, Control::kButton,
                                          Control::kLink};
      action.control = generator.pick(kControls);
      break;
    }
    case ActionKind::kClose:
    case ActionKind::kCloseFromTaskbar:
    case ActionKind::kStart:
      action.hold = random_hold(generator);
      break;
    case ActionKind::kSessionEnd:
      // Two copies ending together meet no other program's hold.
      if (!state.second) action.hold = random_hold(generator);
      break;
    case ActionKind::kCloseBoth:
      action.second_first = generator.below(2) == 0;
      break;
    default:
      break;
  }
  return action;
}

// An action that the model can give now and foresee; the few draws it can't
// (a copy of a locator it knows no line for) are drawn again.
Action random_action(Generator& generator, const WindowModel& model, bool clicks) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    Action action = draw(generator, model, clicks);
    if (!model.accepts(action)) continue;
    WindowModel trial = model;
    trial.apply(action);
    if (!trial.lost()) return action;
  }
  const WindowState& state = model.state();
  if (!state.running) return {ActionKind::kStart, {}};
  if (state.second) return {ActionKind::kCloseBoth, {}};
  return {ActionKind::kEscape, {}};
}

Sequence random_sequence(std::uint32_t seed, const Desk& desk) {
  Generator generator(seed);
  Sequence sequence;
  sequence.clicks = generator.below(2) == 0;
  if (generator.below(2) == 0) {
    sequence.prepared = Place{40 + 20 * static_cast<int>(generator.below(15)),
                              20 + 20 * static_cast<int>(generator.below(12))};
  }
  WindowModel model(desk, widened(kSentinel), sequence.prepared);
  const std::uint32_t length = 10 + generator.below(11);
  for (std::uint32_t i = 0; i < length; ++i) {
    sequence.actions.push_back(random_action(generator, model, sequence.clicks));
    model.apply(sequence.actions.back());
  }
  return sequence;
}

std::string describe(const Sequence& sequence) {
  std::string text = sequence.clicks ? "with clicks" : "without a click";
  if (sequence.prepared) {
    return text + ", from a settings file with the place " +
           position_text(sequence.prepared->left, sequence.prepared->top);
  }
  return text + ", from a first run";
}

// --- One sequence -----------------------------------------------------------------

struct Failure {
  std::size_t step = 0;  // 0: at the start; past the last action: at the end
  std::string action;
  std::string table;
  std::vector<std::string> fields;
};

// What the runs did, for the summary: how often each kind of action was
// given, in the table's order.
struct Tally {
  std::size_t actions = 0;
  std::size_t skipped = 0;  // a place in the box out of view
  std::size_t cut_short = 0;
  struct Given {
    ActionKind kind;
    std::string name;
    std::size_t count;
  };
  std::vector<Given> given;

  void count(const Action& action, bool two_copies) {
    ++actions;
    const std::string name = kind_of(action) + (two_copies ? " (two copies)" : "");
    for (Given& entry : given) {
      if (entry.name == name) {
        ++entry.count;
        return;
      }
    }
    given.push_back({action.kind, name, 1});
  }

  // Each row of the table, with how often each of its variants was given.
  std::string counts() const {
    std::string text;
    for (const ActionRow& row : action_table()) {
      std::vector<Given> of_row;
      for (const Given& entry : given) {
        if (entry.kind == row.kind) of_row.push_back(entry);
      }
      if (of_row.empty()) of_row.push_back({row.kind, row.name, 0});
      std::sort(of_row.begin(), of_row.end(),
                [](const Given& a, const Given& b) { return a.name < b.name; });
      for (const Given& entry : of_row) {
        char count[16];
        std::snprintf(count, sizeof count, "%6zu  ", entry.count);
        text += count + entry.name + "\n";
      }
    }
    return text;
  }
};

// What the sequence's end gives next, so that every run ends with the
// program closed for good: the box closed, the file writable, the copies
// closed.
std::optional<Action> ending(const WindowState& state) {
  if (state.running && state.box != Box::kNone) return Action{ActionKind::kEscape, {}};
  if (state.read_only) return Action{ActionKind::kWritable, {}};
  if (!state.running) return std::nullopt;
  if (state.second) return Action{ActionKind::kCloseBoth, {}};
  if (state.front == Front::kDesktop) return Action{ActionKind::kCloseFromTaskbar, {}};
  return Action{ActionKind::kClose, {}};
}

std::optional<Failure> run_sequence(const Sequence& sequence, const Desk& desk,
                                    const ClipboardFormats& formats, Tally& tally) {
  if (!put_clipboard_text(kSentinel)) return Failure{0, "start", "", {"clipboard"}};
  Exe exe(sequence.prepared);
  WindowModel model(desk, widened(kSentinel), sequence.prepared, exe.settings_path());
  if (!exe.started()) return Failure{0, "start", "  " + exe.failure() + "\n", {"start"}};

  // Waits until the exe has handled the action, then for it to show what the
  // model predicts (the foreground follows a closed box a moment later), and
  // compares once.
  auto check = [&](std::size_t step, const std::string& name) -> std::optional<Failure> {
    settle_saved(model, exe.settings_text());
    const View expected = fields_of(predicted(model, sequence.clicks, formats));
    const std::string caught_up = model.state().running ? exe.catch_up() : exe.wait_for_end();
    const std::string takes_click =
        sequence.clicks && model.takes_clicks() ? exe.take_click() : kNotAsked;
    View shown;
    wait_until([&] {
      shown = fields_of(exe.shown(caught_up, takes_click));
      return same(expected, shown);
    });
    if (same(expected, shown)) return std::nullopt;
    return Failure{step, name, side_by_side(expected, shown), differing(expected, shown)};
  };

  // The program makes its form the foreground itself.
  if (auto failure = check(0, "start")) return failure;
  std::size_t step = 0;
  for (const Action& action : sequence.actions) {
    ++step;
    if (!model.accepts(action)) continue;
    if (!exe.can_perform(action, model.state())) {
      ++tally.skipped;
      continue;
    }
    const bool two_copies = model.state().second.has_value();
    model.apply(action);
    // Only a shrunk sequence meets what the model can't foresee; the rest of
    // it can't be judged.
    if (model.lost()) {
      ++tally.cut_short;
      return std::nullopt;
    }
    tally.count(action, two_copies);
    exe.perform(action);
    if (auto failure = check(step, describe(action))) return failure;
  }
  while (const auto action = ending(model.state())) {
    ++step;
    if (!model.accepts(*action)) return Failure{step, "the end", "", {"the model's end"}};
    tally.count(*action, model.state().second.has_value());
    model.apply(*action);
    exe.perform(*action);
    if (auto failure = check(step, describe(*action) + " at the end")) return failure;
  }
  return std::nullopt;
}

// --- Shrinking and the report -------------------------------------------------

bool shares_a_field(const Failure& a, const Failure& b) {
  for (const auto& field : a.fields) {
    for (const auto& other : b.fields) {
      if (field == other) return true;
    }
  }
  return false;
}

struct Shrunk {
  Sequence sequence;
  Failure failure;
  int runs = 0;
};

// Drops runs of actions, halving their length, while the sequence still
// fails in one of the same fields, until `seconds` are up.
Shrunk shrink(Sequence sequence, const Failure& failure, const Desk& desk,
              const ClipboardFormats& formats, std::uint32_t seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // The actions after the failing step play no part.
  auto& actions = sequence.actions;
  if (failure.step < actions.size()) actions.resize(failure.step);
  Shrunk result{sequence, failure, 0};
  Tally ignored;
  for (std::size_t chunk = (actions.size() + 1) / 2; chunk >= 1; chunk /= 2) {
    for (std::size_t start = 0; start < result.sequence.actions.size();) {
      if (std::chrono::steady_clock::now() > deadline) return result;
      Sequence candidate = result.sequence;
      const std::size_t count = std::min(chunk, candidate.actions.size() - start);
      candidate.actions.erase(
          candidate.actions.begin() + static_cast<std::ptrdiff_t>(start),
          candidate.actions.begin() + static_cast<std::ptrdiff_t>(start + count));
      ++result.runs;
      const auto again = run_sequence(candidate, desk, formats, ignored);
      if (again && shares_a_field(*again, failure)) {
        if (again->step < candidate.actions.size()) candidate.actions.resize(again->step);
        result.sequence = std::move(candidate);
        result.failure = *again;
      } else {
        start += count;
      }
    }
    if (chunk == 1) break;
  }
  return result;
}

std::string counted(std::size_t count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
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
  const std::uint32_t shrink_seconds =
      setting("WEXMOR_MODEL_SHRINK_SECONDS", kDefaultShrinkSeconds);
  const ClipboardFormats formats = clipboard_formats_of_lone_texts();
  ASSERT_FALSE(formats.ansi.empty() || formats.unicode.empty())
      << "the driver could not write the clipboard";
  const Desk desk = measured_desk();
  ASSERT_FALSE(desk.monitors.empty() || desk.width == 0) << "the desk could not be measured";
  const auto started = std::chrono::steady_clock::now();
  Tally tally;
  std::uint32_t without_clicks = 0;
  for (std::uint32_t i = 0; i < sequences; ++i) {
    const std::uint32_t sequence_seed = seed + i;
    const Sequence sequence = random_sequence(sequence_seed, desk);
    if (!sequence.clicks) ++without_clicks;
    const auto failure = run_sequence(sequence, desk, formats, tally);
    if (!failure) continue;
    std::string report = "Sequence " + std::to_string(i + 1) + " of " + std::to_string(sequences) +
                         " (seed " + std::to_string(sequence_seed) + ", " +
                         counted(sequence.actions.size(), "action") + ", " + describe(sequence) +
                         ") failed " + failure_text(*failure, sequence.actions.size()) + "\n";
    if (shrink_seconds == 0) {
      report += "Not shrunk (WEXMOR_MODEL_SHRINK_SECONDS=0):\n" + listing(sequence.actions);
    } else {
      const Shrunk shrunk = shrink(sequence, *failure, desk, formats, shrink_seconds);
      report += "Shortest sequence found within " + std::to_string(shrink_seconds) + " s (" +
                counted(shrunk.sequence.actions.size(), "action") + ", " +
                counted(static_cast<std::size_t>(shrunk.runs), "shrinking run") + ", " +
                describe(shrunk.sequence) + "):\n" + listing(shrunk.sequence.actions) +
                "It fails " + failure_text(shrunk.failure, shrunk.sequence.actions.size());
    }
    ADD_FAILURE() << report << "\nRun the sequence again: WEXMOR_MODEL_SEED=" << sequence_seed
                  << " WEXMOR_MODEL_SEQUENCES=1 ctest --preset windows -R e2e_model\n";
    return;
  }
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
  std::printf(
      "%u sequences of seed %u (%u without a click) on %zu monitor%s, %zu actions given, %zu "
      "skipped (a place in the box out of view), %zu cut short, %lld s. Given, by kind:\n%s",
      sequences, seed, without_clicks, desk.monitors.size(), desk.monitors.size() == 1 ? "" : "s",
      tally.actions, tally.skipped, tally.cut_short, static_cast<long long>(seconds.count()),
      tally.counts().c_str());
  if (desk.monitors.size() == 1) std::printf("  (one monitor: no move onto another)\n");
  if (!desk.read_only_refuses_writes) {
    std::printf("  (a read-only file is written all the same by this user)\n");
  }
}

}  // namespace
}  // namespace e2e
