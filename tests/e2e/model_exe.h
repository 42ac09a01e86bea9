// The exe that the model test drives, and reads as a user and the other
// programs do: copies of Wexmor.exe in one fresh folder, the first started
// there, each later one from the same folder (a start after a close, or a
// second copy beside the first); and what the system and other programs do
// to it: the session's end, a settings file held or made read-only.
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

// The desk the tests run on: the system's monitors and the form's outer size
// as a copy started in a fresh folder shows it; whether a read-only file
// refuses this user's writes. Empty monitors if it could not be measured.
Desk measured_desk();

class Exe {
 public:
  // Started in a folder that holds `prepared_settings(*prepared)`, if set.
  explicit Exe(const std::optional<Place>& prepared);
  ~Exe();
  Exe(const Exe&) = delete;
  Exe& operator=(const Exe&) = delete;

  bool started() const { return app().started(); }
  const std::string& failure() const { return app().failure(); }
  // The settings file's Windows path, and its text now.
  std::wstring settings_path() const { return app().settings_file().wstring(); }
  std::optional<std::string> settings_text() const { return app().settings_text(); }

  // Whether the action can be given as the model means it: a click in the
  // box needs the place it names to be in view (a text wider than the box is
  // scrolled), as a user clicks only where he sees.
  bool can_perform(const Action& action, const WindowState& state);

  // Gives the action; the clipboard's changes are counted from here on.
  void perform(const Action& action);

  // Waits until the program has handled all the input given so far: "yes",
  // or why that is not known.
  std::string catch_up();

  // Waits until every copy has ended: kNotAsked, as for a program that can't
  // be asked, or that it is still running.
  std::string wait_for_end();

  // Whether the window takes a click on its "Locator:" label, which does
  // nothing: the last check of a step in the sequences with clicks.
  std::string take_click();

  Shown shown(const std::string& caught_up, const std::string& takes_click);

 private:
  RunningWexmor& app() { return *current_; }
  const RunningWexmor& app() const { return *current_; }
  RunningWexmor& start_copy(const Launch& launch);
  std::vector<RunningWexmor*> running_copies();
  HWND control(Control control);
  std::optional<POINT> point_in_box(int place);
  void point_at(POINT point);
  void settle_pointer();
  void hold_settings(const Hold& hold, std::optional<ExclusiveHold>& held);
  void close_until_answered(const Hold& hold, bool from_taskbar);
  void restart();
  void start(const Hold& hold);
  void end_session(const Hold& hold, bool ends);
  void close_both(bool second_first);
  void post_commands();
  void context_menu(wchar_t item);
  std::string hover(Control control);
  GUITHREADINFO thread_info();
  std::string window_name(HWND window);
  std::string error_box();
  std::string browser();
  void read_clipboard();

  // The first copy owns the folder; each later start adds one beside it.
  std::vector<std::unique_ptr<RunningWexmor>> copies_;
  RunningWexmor* current_ = nullptr;  // the copy the model's window is
  RunningWexmor* second_ = nullptr;   // a second copy running beside it
  std::string trouble_;               // why the program is not running as it should
  ClipboardChanges listener_;
  int changes_ = 0;
  DWORD clipboard_sequence_ = 0;
  std::string clipboard_;
  std::string formats_;
  std::string hint_ = kNotAsked;
  bool read_only_ = false;
  bool left_point_ = false;
  POINT last_press_{};
  std::chrono::steady_clock::time_point last_press_time_;  // the clock's epoch at first
};

}  // namespace e2e
