// The shell, loaded only when it is asked to open something: from the
// system folder alone, and when it can't be had, the call does nothing.
#include "platform/shell.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/import_slot.h"

namespace {

using LoadLibraryExFunction = HMODULE(WINAPI*)(LPCWSTR, HANDLE, DWORD);
using GetProcAddressFunction = FARPROC(WINAPI*)(HMODULE, LPCSTR);
extern "C" LoadLibraryExFunction importedLoadLibraryEx __asm__("__imp__LoadLibraryExW@12");
extern "C" GetProcAddressFunction importedGetProcAddress __asm__("__imp__GetProcAddress@8");

// How the system answers a load of the shell.
enum class Load {
  kSystem,      // as it does
  kOldWindows,  // refuses LOAD_LIBRARY_SEARCH_SYSTEM32 (Windows 7 without its update)
  kMissing,     // finds no shell32 at all
};

Load load = Load::kSystem;
bool shellHasTheCall = true;
LoadLibraryExFunction systemLoadLibraryEx = nullptr;
GetProcAddressFunction systemGetProcAddress = nullptr;
std::vector<std::pair<std::wstring, DWORD>> loads;  // file and flags of each load
std::vector<std::string> calls;                     // each ShellExecuteA, told as text

HMODULE WINAPI LoadAsTold(LPCWSTR file, HANDLE reserved, DWORD flags) {
  loads.emplace_back(file, flags);
  if (load == Load::kMissing ||
      (load == Load::kOldWindows && (flags & LOAD_LIBRARY_SEARCH_SYSTEM32))) {
    SetLastError(load == Load::kMissing ? ERROR_MOD_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return systemLoadLibraryEx(file, reserved, flags);
}

// Takes the call's place, so that no browser starts.
HINSTANCE WINAPI RecordShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                                    LPCSTR directory, INT show) {
  const auto text = [](LPCSTR s) { return s ? '"' + std::string(s) + '"' : std::string("null"); };
  calls.push_back(std::to_string(reinterpret_cast<UINT_PTR>(owner)) + " " + text(verb) + " " +
                  text(file) + " " + text(parameters) + " " + text(directory) + " " +
                  std::to_string(show));
  return reinterpret_cast<HINSTANCE>(42);
}

FARPROC WINAPI LookUpAsTold(HMODULE module, LPCSTR name) {
  // A name, not an ordinal, is what the shell is asked for.
  if (HIWORD(reinterpret_cast<UINT_PTR>(name)) != 0 && std::strcmp(name, "ShellExecuteA") == 0) {
    return shellHasTheCall ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&RecordShellExecute))
                           : nullptr;
  }
  return systemGetProcAddress(module, name);
}

std::wstring SystemShellPath() {
  wchar_t folder[MAX_PATH] = {};
  GetSystemDirectoryW(folder, MAX_PATH);
  return std::wstring(folder) + L"\\shell32.dll";
}

struct Case {
  const char* name;
  Load load;
  bool shellHasTheCall;
  std::vector<std::pair<std::wstring, DWORD>> loads;
  bool called;
};

TEST(ShellTest, LoadsTheShellFromTheSystemFolderOnlyAndOpensOnlyWhatItCan) {
  const auto bySystem = std::make_pair(std::wstring(L"shell32.dll"),
                                       static_cast<DWORD>(LOAD_LIBRARY_SEARCH_SYSTEM32));
  const auto byPath =
      std::make_pair(SystemShellPath(), static_cast<DWORD>(LOAD_WITH_ALTERED_SEARCH_PATH));
  const Case cases[] = {
      {"the system's shell", Load::kSystem, true, {bySystem}, true},
      {"Windows 7 without the flag", Load::kOldWindows, true, {bySystem, byPath}, true},
      {"no shell", Load::kMissing, true, {bySystem}, false},
      {"a shell without ShellExecuteA", Load::kSystem, false, {bySystem}, false},
  };
  const HWND owner = reinterpret_cast<HWND>(0x1234);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load = c.load;
    shellHasTheCall = c.shellHasTheCall;
    loads.clear();
    calls.clear();
    {
      const ImportSlotSwap<LoadLibraryExFunction> loadSwap(importedLoadLibraryEx, &LoadAsTold);
      systemLoadLibraryEx = loadSwap.System();
      const ImportSlotSwap<GetProcAddressFunction> lookUpSwap(importedGetProcAddress,
                                                              &LookUpAsTold);
      systemGetProcAddress = lookUpSwap.System();
      platform::ShellOpen(owner, "https://example.org/");
    }
    EXPECT_EQ(loads, c.loads);
    EXPECT_EQ(calls, c.called ? std::vector<std::string>{"4660 \"Open\" \"https://example.org/\""
                                                         " \"\" \"\" 5"}
                              : std::vector<std::string>{});
  }
}

}  // namespace
