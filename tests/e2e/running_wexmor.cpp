#include "tests/e2e/running_wexmor.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "tests/e2e/bounded_wait.h"
#include "tests/e2e/window_query.h"

#ifndef WEXMOR_E2E_DEFAULT_EXE
#define WEXMOR_E2E_DEFAULT_EXE ""
#endif

namespace e2e {
namespace {

// Under Wine a static exe shows its window in well under a second; the bound
// only keeps a broken program from hanging the run.
constexpr DWORD kStartMs = 10000;

std::filesystem::path fresh_directory() {
  static std::atomic<unsigned> counter{0};
  std::error_code error;
  const auto base = std::filesystem::temp_directory_path(error);
  for (;;) {
    const auto candidate = base / ("wexmor-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
                                   std::to_string(counter++));
    if (std::filesystem::create_directory(candidate, error)) return candidate;
    if (error) return {};
  }
}

}  // namespace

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

std::filesystem::path wexmor_exe() {
  const char* configured = std::getenv("WEXMOR_EXE");
  const std::string path =
      configured != nullptr && *configured != '\0' ? configured : WEXMOR_E2E_DEFAULT_EXE;
  return std::filesystem::path(windows_path_of(path));
}

RunningWexmor::RunningWexmor(const std::optional<std::string>& settings) { start(settings); }

void RunningWexmor::start(const std::optional<std::string>& settings) {
  const auto source = wexmor_exe();
  std::error_code error;
  if (source.empty() || !std::filesystem::exists(source, error)) {
    failure_ = "no Wexmor.exe at '" + source.string() + "' (set WEXMOR_EXE)";
    return;
  }
  directory_ = fresh_directory();
  if (directory_.empty()) {
    failure_ = "cannot create a temporary directory";
    return;
  }
  const auto exe = directory_ / "Wexmor.exe";
  if (!std::filesystem::copy_file(source, exe, error)) {
    failure_ = "cannot copy " + source.string() + ": " + error.message();
    return;
  }
  if (settings) {
    std::ofstream(settings_file(), std::ios::binary) << *settings;
  }

  std::wstring command_line = L"\"" + exe.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessW(exe.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      directory_.c_str(), &startup, &info_)) {
    failure_ = "CreateProcess failed with error " + std::to_string(GetLastError());
    info_ = {};
    return;
  }
  HWND form = nullptr;
  const bool shown = wait_until(
      [&] {
        form = find_top_level(info_.dwProcessId, L"TForm_Main");
        return form != nullptr || !running();
      },
      kStartMs);
  if (!shown || form == nullptr) {
    failure_ = running() ? "no visible TForm_Main window within 10 s"
                         : "the program ended before showing its form";
    return;
  }
  form_ = form;
  for (HWND window : top_level_windows(info_.dwProcessId)) {
    if (class_name_of(window) == L"TApplication") application_ = window;
  }
}

RunningWexmor::~RunningWexmor() {
  close();
  if (info_.hProcess != nullptr) {
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  if (!directory_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
}

void RunningWexmor::close() {
  if (info_.hProcess == nullptr || !running()) return;
  if (form_ != nullptr) PostMessageW(form_, WM_CLOSE, 0, 0);
  if (!wait_for_exit(5000)) {
    TerminateProcess(info_.hProcess, 1);
    WaitForSingleObject(info_.hProcess, 5000);
  }
}

bool RunningWexmor::running() const {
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

std::optional<std::string> RunningWexmor::settings_text() const {
  std::ifstream file(settings_file(), std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace e2e
