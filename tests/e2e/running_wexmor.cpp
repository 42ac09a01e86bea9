/*
 * Runs one copy of the program for a test: start() prepares a folder, takes the hold on the
 * settings file if one is asked for, creates the process and polls until a form or an error box
 * shows or the process ends. A step that fails leaves its reason in failure_ and ends the start
 * there, so callers look at started() before they use the window handles. The process handle in
 * info_ tells the later waits and close() whether a process was ever created. A copy started
 * beside another borrows that copy's folder and leaves root_ empty, so only the owner's destructor
 * removes the folder.
 */
#include "tests/e2e/running_wexmor.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "tests/e2e/narrow_text.h"
#include "tests/support/bounded_wait.h"
#include "tests/support/window_query.h"

#ifndef WEXMOR_E2E_DEFAULT_EXE
#define WEXMOR_E2E_DEFAULT_EXE ""
#endif

namespace e2e {
namespace {

// Under Wine a static exe shows its window in well under a second; the bound
// only keeps a broken program from hanging the run.
constexpr DWORD kStartMs = 10000;

// create_directory returns false without an error when the name is taken, so the loop goes on to
// the next number: with "wexmor-e2e-1234-0" left over from an earlier run, it tries
// "wexmor-e2e-1234-1". A real error ends the loop with an empty path. The process ID keeps test
// processes running side by side apart.
std::filesystem::path fresh_directory() {
  static std::atomic<unsigned> counter{0};
  std::error_code error;
  const auto base = std::filesystem::temp_directory_path(error);
  for (;;) {
    auto candidate = base / ("wexmor-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(counter++));
    if (std::filesystem::create_directory(candidate, error)) return candidate;
    if (error) return {};
  }
}

}  // namespace

// "/tmp/a.exe" becomes "Z:\tmp\a.exe". Each byte is widened by itself, with no decoding, so the
// path has to be ASCII.
std::wstring windows_path_of(const std::string& path) {
  std::wstring result(path.begin(), path.end());
  if (!result.empty() && result.front() == L'/') {
    for (auto& c : result) {
      if (c == L'/') c = L'\\';
    }
    result = L"Z:" + result;
  }
  return result;
}

// A variable that is set but empty counts as not set.
std::filesystem::path wexmor_exe() {
  const char* configured = std::getenv("WEXMOR_EXE");
  const std::string path =
      configured != nullptr && *configured != '\0' ? configured : WEXMOR_E2E_DEFAULT_EXE;
  return std::filesystem::path(windows_path_of(path));
}

namespace {

// No settings means no file at all, as on a first run; an empty text still writes an empty file.
Launch settings_launch(const std::optional<std::string>& settings) {
  Launch launch;
  if (settings) launch.files.emplace_back("Wexmor.ini", *settings);
  return launch;
}

}  // namespace

RunningWexmor::RunningWexmor(const std::optional<std::string>& settings)
    : RunningWexmor(settings_launch(settings)) {}

RunningWexmor::RunningWexmor(const Launch& launch) { start(launch); }

std::filesystem::path RunningWexmor::settings_file() const {
  return directory_ / std::filesystem::path(exe_name_).replace_extension(".ini");
}

// A fresh temporary directory with a copy of the exe and the launch's files.
bool RunningWexmor::prepare_folder(const Launch& launch) {
  const auto source = wexmor_exe();
  std::error_code error;
  if (source.empty() || !std::filesystem::exists(source, error)) {
    failure_ = "no Wexmor.exe at '" + source.string() + "' (set WEXMOR_EXE)";
    return false;
  }
  // Kept in root_ before the steps that can still fail, so that the destructor also clears a
  // half-prepared folder.
  root_ = fresh_directory();
  if (root_.empty()) {
    failure_ = "cannot create a temporary directory";
    return false;
  }
  directory_ = root_ / launch.folder;
  exe_name_ = launch.exe_name;
  const auto exe = exe_file();
  std::filesystem::create_directories(directory_, error);
  if (!std::filesystem::copy_file(source, exe, error)) {
    failure_ =
        "cannot copy " + source.string() + " to " + narrow(exe.wstring()) + ": " + error.message();
    return false;
  }
  for (const auto& [name, text] : launch.files) {
    const auto path = directory_ / name;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary);
    // Flushed here so that a failed write is reported as such, not met later as odd behaviour of
    // the program.
    if (!(file << text) || !file.flush()) {
      failure_ = "cannot write " + narrow(name.wstring());
      return false;
    }
  }
  for (const auto& name : launch.directories) {
    if (!std::filesystem::create_directory(directory_ / name, error)) {
      failure_ = "cannot create the directory " + narrow(name.wstring()) + ": " + error.message();
      return false;
    }
  }
  return true;
}

void RunningWexmor::start(const Launch& launch) {
  if (launch.beside != nullptr) {
    directory_ = launch.through.empty() ? launch.beside->directory_ : launch.through;
    exe_name_ = launch.beside->exe_name_;
  } else if (!prepare_folder(launch)) {
    return;
  }
  const auto exe = exe_file();
  // settings_file() is built from directory_ and exe_name_, so both must be set before the hold is
  // taken.
  if (launch.hold_settings_ms != 0) {
    settings_hold_ = std::make_unique<ExclusiveHold>(settings_file(), launch.hold_settings_ms,
                                                     launch.hold_share_mode);
    if (!settings_hold_->held()) {
      failure_ = "cannot hold the settings file";
      return;
    }
  }

  // Quoted because the folder's name may hold spaces, and kept in a string of its own because
  // CreateProcessW may write to the command line it is given.
  std::wstring command_line = L"\"" + exe.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  const std::filesystem::path current =
      launch.current_folder.empty() ? directory_ : root_ / launch.current_folder;
  if (!CreateProcessW(exe.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      current.c_str(), &startup, &info_)) {
    failure_ = "CreateProcess failed with error " + std::to_string(GetLastError());
    // Keeps the process handle null, which the other methods take as "no process".
    info_ = {};
    return;
  }
  // The form, or an error box that comes before it (the form stays hidden
  // while the box shows, so waiting for the form alone would only time out).
  wait_until(
      [&] {
        // The form is looked for first, so a box is recorded only while no form shows. The end of
        // the process stops the wait too, or a program that dies at once would cost the full 10 s.
        if (find_form()) return true;
        startup_error_box_ = find_top_level(info_.dwProcessId, L"#32770");
        return startup_error_box_ != nullptr || !running();
      },
      kStartMs);
  if (form_ != nullptr) return;
  if (startup_error_box_ != nullptr) {
    failure_ = "an error box showed before the form: '" +
               narrow(error_box_message(startup_error_box_)) + "'";
  } else {
    failure_ = running() ? "no visible TForm_Main window within 10 s"
                         : "the program ended before showing its form";
  }
}

// Overwrites form_ at every call, so it is null again whenever the form isn't found.
bool RunningWexmor::find_form() {
  form_ = find_top_level(info_.dwProcessId, L"TForm_Main");
  if (form_ == nullptr) return false;
  for (HWND window : top_level_windows(info_.dwProcessId)) {
    if (class_name_of(window) == L"TApplication") application_ = window;
  }
  return true;
}

// Makes started() true once the form shows, but failure() keeps the text about the box that came
// first.
bool RunningWexmor::wait_for_form(DWORD timeout_ms) {
  if (info_.hProcess == nullptr) return false;
  return wait_until([&] { return find_form(); }, timeout_ms);
}

// The order matters: a running exe and a held file can't be deleted, so the process ends and the
// hold goes before the folder is removed. Left to the members' own destruction, the hold would
// outlast remove_all.
RunningWexmor::~RunningWexmor() {
  close();
  settings_hold_.reset();
  if (info_.hProcess != nullptr) {
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  if (!root_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
}

void RunningWexmor::close() {
  if (info_.hProcess == nullptr || !running()) return;
  // If the close brings up an error box, nobody answers it here, so the process is ended by force
  // after 5 s.
  if (form_ != nullptr) PostMessageW(form_, WM_CLOSE, 0, 0);
  if (form_ == nullptr || !wait_for_exit(5000)) {
    TerminateProcess(info_.hProcess, 1);
    // TerminateProcess returns before the process is gone, and its exe can't be deleted until
    // then.
    WaitForSingleObject(info_.hProcess, 5000);
  }
}

bool RunningWexmor::running() const {
  // A wait of 0 ms only asks for the state: a timeout means that the process has not ended.
  return info_.hProcess != nullptr && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

bool RunningWexmor::wait_for_exit(DWORD timeout_ms) const {
  return info_.hProcess != nullptr &&
         WaitForSingleObject(info_.hProcess, timeout_ms) == WAIT_OBJECT_0;
}

HWND RunningWexmor::wait_for_error_box(DWORD timeout_ms) const {
  HWND box = nullptr;
  wait_until(
      [&] {
        box = find_top_level(info_.dwProcessId, L"#32770");
        return box != nullptr;
      },
      timeout_ms);
  return box;
}

int RunningWexmor::error_boxes() const {
  int count = 0;
  for (HWND window : top_level_windows(info_.dwProcessId)) {
    if (class_name_of(window) == L"#32770" && IsWindowVisible(window)) ++count;
  }
  return count;
}

::testing::AssertionResult dismiss(HWND box) {
  // A null box, as from a wait_for_error_box() that timed out, has no OK button either and so ends
  // as a failure, not a crash.
  HWND ok = GetDlgItem(box, IDOK);
  if (ok == nullptr) return ::testing::AssertionFailure() << "the box has no OK button";
  // Posted, not sent, so that the test doesn't block while the program handles the click; it
  // carries what a real button click would.
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
  if (wait_until([&] { return !IsWindow(box) || !IsWindowVisible(box); })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "OK did not close the box";
}

std::optional<std::string> file_text(const std::filesystem::path& path) {
  std::error_code error;
  // A directory in the file's place counts as no file, which the tests with an unwritable settings
  // file rely on.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  // An empty file sets the stream's fail bit here, but the result is still an empty text and not
  // "no file".
  text << file.rdbuf();
  return text.str();
}

std::optional<std::string> RunningWexmor::settings_text() const {
  return file_text(settings_file());
}

}  // namespace e2e
