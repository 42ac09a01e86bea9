// Starts a program N times and measures, each time, from CreateProcess to the
// moment its first top-level window is visible; closes it and prints the
// median and the spread in milliseconds.
//
//   startup-launcher [--runs N] [--class WINDOW_CLASS] [--timeout-ms T] PROGRAM.exe
//
// Without --class the first visible top-level window with a non-empty
// rectangle counts (a zero-size owner window that only carries the taskbar
// button does not show the program to the user).
// Exit status: 0 measured, 1 the program failed to start or show a window in
// time, 2 bad arguments.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "bench/startup/startup_statistics.h"

namespace {

struct Options {
  int runs = 20;
  std::wstring window_class;  // empty: any visible non-empty top-level window
  DWORD timeout_ms = 10000;
  std::wstring program;
};

// Ends the started program on every path out of a run.
class ProcessGuard {
 public:
  explicit ProcessGuard(const PROCESS_INFORMATION& info) : info_(info) {}
  ProcessGuard(const ProcessGuard&) = delete;
  ProcessGuard& operator=(const ProcessGuard&) = delete;
  ~ProcessGuard() {
    if (WaitForSingleObject(info_.hProcess, 0) != WAIT_OBJECT_0) {
      TerminateProcess(info_.hProcess, 1);
      WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  DWORD process_id() const { return info_.dwProcessId; }
  HANDLE process() const { return info_.hProcess; }

 private:
  PROCESS_INFORMATION info_;
};

struct Search {
  DWORD process_id;
  const std::wstring* window_class;
  std::vector<HWND> found;
  bool visible_only;
};

BOOL CALLBACK collect_window(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<Search*>(context);
  DWORD owner_process = 0;
  GetWindowThreadProcessId(window, &owner_process);
  if (owner_process != search.process_id) return TRUE;
  if (!search.visible_only) {
    search.found.push_back(window);
    return TRUE;
  }
  if (!IsWindowVisible(window)) return TRUE;
  if (search.window_class->empty()) {
    RECT rect{};
    GetWindowRect(window, &rect);
    if (rect.right > rect.left && rect.bottom > rect.top) search.found.push_back(window);
  } else {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    if (*search.window_class == name) search.found.push_back(window);
  }
  return TRUE;
}

std::vector<HWND> windows_of(DWORD process_id, const std::wstring& window_class, bool visible) {
  Search search{process_id, &window_class, {}, visible};
  EnumWindows(collect_window, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

double elapsed_ms(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 /
         static_cast<double>(frequency.QuadPart);
}

// One start: the time to the first visible window, or a negative value.
double measure_once(const Options& options, LARGE_INTEGER frequency) {
  std::wstring command_line = L"\"" + options.program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  LARGE_INTEGER start{};
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(options.program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0,
                      nullptr, nullptr, &startup, &info)) {
    std::fwprintf(stderr, L"startup-launcher: cannot start %ls (error %lu)\n",
                  options.program.c_str(), GetLastError());
    return -1;
  }
  ProcessGuard guard(info);

  double result = -1;
  for (;;) {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    if (!windows_of(guard.process_id(), options.window_class, true).empty()) {
      result = elapsed_ms(start, now, frequency);
      break;
    }
    if (elapsed_ms(start, now, frequency) > options.timeout_ms ||
        WaitForSingleObject(guard.process(), 0) == WAIT_OBJECT_0) {
      std::fwprintf(stderr, L"startup-launcher: %ls showed no window within %lu ms\n",
                    options.program.c_str(), options.timeout_ms);
      return -1;
    }
    Sleep(1);
  }

  // Close it the ordinary way; the guard terminates it if that fails.
  for (HWND window : windows_of(guard.process_id(), L"", false)) {
    PostMessageW(window, WM_CLOSE, 0, 0);
  }
  WaitForSingleObject(guard.process(), 5000);
  return result;
}

bool parse_number(const wchar_t* text, long minimum, long& out) {
  wchar_t* end = nullptr;
  const long value = std::wcstol(text, &end, 10);
  if (end == text || *end != L'\0' || value < minimum) return false;
  out = value;
  return true;
}

bool parse_options(int argc, wchar_t** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::wstring argument = argv[i];
    const bool has_value = i + 1 < argc;
    long number = 0;
    if (argument == L"--runs" && has_value && parse_number(argv[i + 1], 1, number)) {
      options.runs = static_cast<int>(number);
      ++i;
    } else if (argument == L"--timeout-ms" && has_value && parse_number(argv[i + 1], 1, number)) {
      options.timeout_ms = static_cast<DWORD>(number);
      ++i;
    } else if (argument == L"--class" && has_value) {
      options.window_class = argv[++i];
    } else if (options.program.empty() && !argument.empty() && argument[0] != L'-') {
      options.program = argument;
    } else {
      return false;
    }
  }
  return !options.program.empty();
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  Options options;
  if (argv == nullptr || !parse_options(argc, argv, options)) {
    std::fputs(
        "usage: startup-launcher [--runs N] [--class WINDOW_CLASS] [--timeout-ms T] "
        "PROGRAM.exe\n",
        stderr);
    return 2;
  }
  LocalFree(argv);

  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  std::vector<double> samples;
  for (int run = 0; run < options.runs; ++run) {
    const double ms = measure_once(options, frequency);
    if (ms < 0) return 1;
    samples.push_back(ms);
  }
  const startup::Summary summary = startup::summarise(samples);
  std::printf("runs=%d median_ms=%.1f min_ms=%.1f p10_ms=%.1f p90_ms=%.1f max_ms=%.1f\n",
              options.runs, summary.median_ms, summary.min_ms, summary.p10_ms, summary.p90_ms,
              summary.max_ms);
  return 0;
}
