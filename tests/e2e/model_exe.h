// The exe that the model test drives, and reads as a user and the other
// programs do: one copy of Wexmor.exe in a fresh folder, started again there
// by a restart.
#pragma once

#include <windows.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/model_view.h"
#include "tests/e2e/running_wexmor.h"
#include "tests/e2e/window_model.h"
#include "tests/support/clipboard_access.h"

namespace e2e {

class Exe {
 public:
  // Started in a folder that holds `prepared_settings(*prepared)`, if set.
  explicit Exe(const std::optional<Place>& prepared);

  bool started() const { return app().started(); }
  const std::string& failure() const { return app().failure(); }

  // Whether the action can be given as the model means it: a click in the
  // box needs the place it names to be in view (a text wider than the box is
  // scrolled), as a user clicks only where he sees.
  bool can_perform(const Action& action, const WindowState& state);

  // Gives the action; the clipboard's changes are counted from here on.
  void perform(const Action& action);

  // Closes the program as a user does, for good.
  void close();

  // Waits until the program has handled all the input given so far: "yes",
  // or why that is not known.
  std::string catch_up();

  // Whether the window takes a click on its "Locator:" label, which does
  // nothing: the last check of a step in the sequences with clicks.
  std::string take_click();

  Shown shown(const std::string& caught_up, const std::string& takes_click);

 private:
  RunningWexmor& app() { return *copies_.back(); }
  const RunningWexmor& app() const { return *copies_.back(); }
  std::optional<POINT> point_in_box(int place);
  void point_at(POINT point);
  void settle_pointer();
  void restart();
  GUITHREADINFO thread_info();
  std::string window_name(HWND window);
  std::string error_box();
  void read_clipboard();

  // The first copy owns the folder; each restart adds one beside it.
  std::vector<std::unique_ptr<RunningWexmor>> copies_;
  std::string trouble_;  // why the program is not running as it should
  ClipboardChanges listener_;
  int changes_ = 0;
  DWORD clipboard_sequence_ = 0;
  std::string clipboard_;
  std::string formats_;
  bool left_point_ = false;
  POINT last_press_{};
  std::chrono::steady_clock::time_point last_press_time_;  // the clock's epoch at first
};

}  // namespace e2e
