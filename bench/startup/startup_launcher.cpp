// Compares the start-up time of a program with one or more baselines':
// measures, for each start, from CreateProcess to the moment its first
// top-level window is visible, then closes it. All are interleaved in rounds
// so that a change in the machine's load hits them alike, and the one that
// goes first moves on from round to round: with two, round 1 starts
// baseline, program, baseline, program, ..., round 2 program, baseline, ...;
// with three, rounds begin with each in turn. Each round gives one ratio to
// each baseline (program median over baseline median); the report gives
// every round, each program's times over all rounds, and each ratio's min,
// median and max over the rounds.
//
//   startup-launcher [--rounds R] [--starts N] [--timeout-ms T]
//                    [--class WINDOW_CLASS] BASELINE.exe [[--class WINDOW_CLASS] BASELINE.exe]...
//                    [--class WINDOW_CLASS] PROGRAM.exe
//
// The last program named is the one measured against the others. N is the
// number of starts of each program per round (defaults: 10 rounds of 5). One
// unmeasured start of each comes first, so that all are measured warm.
// --class names the window class that counts for the program after it;
// without it, the first visible top-level window with a non-empty rectangle
// counts (a zero-size owner window that only carries the taskbar button does
// not show the program to the user).
// Exit status: 0 measured, 1 a program failed to start or show a window in
// time, 2 bad arguments.
#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "bench/startup/startup_statistics.h"

namespace {

struct Program {
  std::wstring path;
  std::wstring window_class;  // empty: any visible non-empty top-level window
  std::wstring name;          // the file name, for the report
};

struct Options {
  int rounds = 10;
  int starts = 5;
  DWORD timeout_ms = 10000;
  std::vector<Program> programs;  // the baselines, then the program
};

// Two programs at least, the measured one and a baseline; a few at most.
constexpr std::size_t kMostPrograms = 8;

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
double measure_once(const Program& program, DWORD timeout_ms, LARGE_INTEGER frequency) {
  std::wstring command_line = L"\"" + program.path + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  LARGE_INTEGER start{};
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(program.path.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0,
                      nullptr, nullptr, &startup, &info)) {
    std::fwprintf(stderr, L"startup-launcher: cannot start %ls (error %lu)\n", program.path.c_str(),
                  GetLastError());
    return -1;
  }
  ProcessGuard guard(info);

  double result = -1;
  for (;;) {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    if (!windows_of(guard.process_id(), program.window_class, true).empty()) {
      result = elapsed_ms(start, now, frequency);
      break;
    }
    if (elapsed_ms(start, now, frequency) > timeout_ms ||
        WaitForSingleObject(guard.process(), 0) == WAIT_OBJECT_0) {
      std::fwprintf(stderr, L"startup-launcher: %ls showed no window within %lu ms\n",
                    program.path.c_str(), timeout_ms);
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

std::wstring file_name_of(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"/\\");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

bool parse_options(int argc, wchar_t** argv, Options& options) {
  std::wstring window_class;  // for the next program
  for (int i = 1; i < argc; ++i) {
    const std::wstring argument = argv[i];
    const bool has_value = i + 1 < argc;
    long number = 0;
    if (argument == L"--rounds" && has_value && parse_number(argv[i + 1], 1, number)) {
      options.rounds = static_cast<int>(number);
      ++i;
    } else if (argument == L"--starts" && has_value && parse_number(argv[i + 1], 1, number)) {
      options.starts = static_cast<int>(number);
      ++i;
    } else if (argument == L"--timeout-ms" && has_value && parse_number(argv[i + 1], 1, number)) {
      options.timeout_ms = static_cast<DWORD>(number);
      ++i;
    } else if (argument == L"--class" && has_value) {
      window_class = argv[++i];
    } else if (options.programs.size() < kMostPrograms && !argument.empty() &&
               argument[0] != L'-') {
      options.programs.push_back({argument, window_class, file_name_of(argument)});
      window_class.clear();
    } else {
      return false;
    }
  }
  return options.programs.size() >= 2 && window_class.empty();
}

void print_times(const Program& program, const std::vector<double>& times) {
  const startup::Summary summary = startup::summarise(times);
  std::wprintf(L"%ls: starts=%u median_ms=%.1f min_ms=%.1f p10_ms=%.1f p90_ms=%.1f max_ms=%.1f\n",
               program.name.c_str(), static_cast<unsigned>(times.size()), summary.median,
               summary.min, summary.p10, summary.p90, summary.max);
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  Options options;
  if (argv == nullptr || !parse_options(argc, argv, options)) {
    std::fwprintf(stderr,
                  L"usage: startup-launcher [--rounds R] [--starts N] [--timeout-ms T]\n"
                  L"                        [--class WINDOW_CLASS] BASELINE.exe"
                  L" [[--class WINDOW_CLASS] BASELINE.exe]...\n"
                  L"                        [--class WINDOW_CLASS] PROGRAM.exe\n");
    return 2;
  }
  LocalFree(argv);

  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  for (const Program& program : options.programs) {
    if (measure_once(program, options.timeout_ms, frequency) < 0) return 1;
  }

  const std::size_t count = options.programs.size();
  const std::size_t measured = count - 1;
  const Program& program = options.programs[measured];
  std::vector<std::vector<double>> all_times(count);
  std::vector<std::vector<double>> ratios(measured);  // to each baseline, a round each
  for (int round = 0; round < options.rounds; ++round) {
    const std::vector<std::size_t> order = startup::round_order(round, count);
    std::vector<std::vector<double>> times(count);
    for (int start = 0; start < options.starts; ++start) {
      for (const std::size_t which : order) {
        const double ms = measure_once(options.programs[which], options.timeout_ms, frequency);
        if (ms < 0) return 1;
        times[which].push_back(ms);
        all_times[which].push_back(ms);
      }
    }
    std::wprintf(L"round %d, %ls first: medians", round + 1,
                 options.programs[order.front()].name.c_str());
    for (std::size_t which = 0; which < count; ++which) {
      std::wprintf(L"%ls %ls %.1f ms", which == 0 ? L"" : L",",
                   options.programs[which].name.c_str(), startup::summarise(times[which]).median);
    }
    std::wprintf(L"; ratio%ls", measured == 1 ? L"" : L"s");
    for (std::size_t baseline = 0; baseline < measured; ++baseline) {
      ratios[baseline].push_back(startup::round_ratio(times[measured], times[baseline]));
      std::wprintf(L"%ls %.3f", baseline == 0 ? L"" : L",", ratios[baseline].back());
    }
    std::wprintf(L"\n");
  }
  for (std::size_t which = 0; which < count; ++which) {
    print_times(options.programs[which], all_times[which]);
  }
  for (std::size_t baseline = 0; baseline < measured; ++baseline) {
    const startup::Summary ratio = startup::summarise(ratios[baseline]);
    std::wprintf(
        L"ratio %ls / %ls over %d rounds of %d starts each: min=%.2f median=%.2f max=%.2f\n",
        program.name.c_str(), options.programs[baseline].name.c_str(), options.rounds,
        options.starts, ratio.min, ratio.median, ratio.max);
  }
  return 0;
}
