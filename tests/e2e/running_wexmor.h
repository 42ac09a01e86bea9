// One started Wexmor.exe: a copy of the exe in a fresh temporary directory
// (so the settings file beside it belongs to this test alone), started with
// CreateProcess and ended, whatever happens, when the object goes.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The IDs the form gives its controls, as control(id) takes them.
#include "app/main_ids.h"
#include "tests/support/file_hold.h"

namespace e2e {

// The exe under test: $WEXMOR_EXE (a Unix or Windows path), else the one this
// driver was built with.
std::filesystem::path wexmor_exe();

// A Unix path as Wine shows it (drive Z: is /); Windows paths pass unchanged.
std::wstring windows_path_of(const std::string& path);

// Presses a box's OK as a click would, and waits until the box is gone.
::testing::AssertionResult dismiss(HWND box);

// A file's exact text; nothing if there is no such file.
std::optional<std::string> file_text(const std::filesystem::path& path);

class RunningWexmor;

// What the temporary directory holds when the program starts.
struct Launch {
  // If set: a second copy, started from the same exe in this running copy's
  // folder, as a user starts one beside the first. Nothing is copied or
  // written first, and the first copy's object keeps the folder (it must
  // outlive this one). folder, exe_name, files and directories are unused.
  const RunningWexmor* beside = nullptr;
  // With `beside`: another way to that copy's folder to start from, such as
  // a symbolic link to it (the settings file is then named through it too).
  std::filesystem::path through;
  // The folder the copy runs from, inside the temporary directory (the
  // temporary directory itself if empty).
  std::filesystem::path folder;
  // The folder the copy starts in, inside the temporary directory: the
  // exe's folder if empty.
  std::filesystem::path current_folder;
  // The copy's file name; its settings file is named after it.
  std::filesystem::path exe_name = "Wexmor.exe";
  // Files written first, by path from the exe's folder (folders on the way
  // are made), and their exact (binary) text.
  std::vector<std::pair<std::filesystem::path, std::string>> files;
  // Directories made beside the exe first (one named like the settings file
  // refuses every write to it, even for root).
  std::vector<std::filesystem::path> directories;
  // If not 0: the settings file is held, as another program would hold it,
  // from before the start until this many milliseconds after it; INFINITE:
  // until the test lets go (release_settings()). The hold shares the file as
  // `hold_share_mode` says (0 or FILE_SHARE_READ).
  DWORD hold_settings_ms = 0;
  DWORD hold_share_mode = 0;
};

class RunningWexmor {
 public:
  // `settings`: the text of a Wexmor.ini to write beside the exe first.
  explicit RunningWexmor(const std::optional<std::string>& settings = std::nullopt);
  explicit RunningWexmor(const Launch& launch);
  ~RunningWexmor();
  RunningWexmor(const RunningWexmor&) = delete;
  RunningWexmor& operator=(const RunningWexmor&) = delete;

  // False if the program could not be started or showed no form in time
  // (or showed an error box first); failure() then says why.
  bool started() const { return form_ != nullptr; }
  const std::string& failure() const { return failure_; }

  HWND form() const { return form_; }
  HWND application() const { return application_; }
  HWND control(int id) const { return GetDlgItem(form_, id); }
  HWND edit() const { return control(kLocatorEditId); }
  HWND button() const { return control(kClipboardButtonId); }
  HWND link() const { return control(kLinkLabelId); }
  DWORD process_id() const { return info_.dwProcessId; }

  // The error box the program shows (a visible "#32770" window of its
  // process), waited for up to `timeout_ms`; null if none came.
  HWND wait_for_error_box(DWORD timeout_ms = 10000) const;
  // How many error boxes the program shows now.
  int error_boxes() const;

  // The error box that showed while the form was still hidden at start-up,
  // or null. The form is then awaited with wait_for_form() once it is gone.
  HWND startup_error_box() const { return startup_error_box_; }
  // Waits up to `timeout_ms` for the form to show; true once it has.
  bool wait_for_form(DWORD timeout_ms = 10000);

  // Lets go of the hold of Launch::hold_settings_ms now.
  void release_settings() { settings_hold_.reset(); }

  // True once the process has ended (bounded).
  bool wait_for_exit(DWORD timeout_ms = 5000) const;
  bool running() const;

  // The exe's folder, and the temporary directory that holds it.
  const std::filesystem::path& directory() const { return directory_; }
  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path exe_file() const { return directory_ / exe_name_; }
  // Beside the exe, with its name and ".ini" in place of ".exe".
  std::filesystem::path settings_file() const;
  // The settings file's text; nothing if there is none.
  std::optional<std::string> settings_text() const;

  // Ends the program the ordinary way (WM_CLOSE), then by force; at once by
  // force if it never showed its form.
  void close();

 private:
  void start(const Launch& launch);
  bool prepare_folder(const Launch& launch);
  bool find_form();

  std::unique_ptr<ExclusiveHold> settings_hold_;
  std::filesystem::path root_;
  std::filesystem::path directory_;
  std::filesystem::path exe_name_ = "Wexmor.exe";
  HWND startup_error_box_ = nullptr;
  PROCESS_INFORMATION info_{};
  HWND form_ = nullptr;
  HWND application_ = nullptr;
  std::string failure_;
};

}  // namespace e2e
