// The shell, loaded only when it is asked to open something: from the
// system folder alone, with COM on around the call, and when either can't
// be had, the call does nothing.
#include "platform/shell.h"

#include <gtest/gtest.h>
#include <objbase.h>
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

// How the system answers a load of the shell or of COM.
enum class Load {
  kSystem,      // as it does
  kOldWindows,  // refuses LOAD_LIBRARY_SEARCH_SYSTEM32 (Windows 7 without its update)
  kNoShell,     // finds no shell32 at all
  kNoCom,       // finds no ole32 at all
};

Load load = Load::kSystem;
bool shellHasTheCall = true;
LoadLibraryExFunction systemLoadLibraryEx = nullptr;
GetProcAddressFunction systemGetProcAddress = nullptr;
std::vector<std::pair<std::wstring, DWORD>> loads;  // file and flags of each load
std::vector<std::string> calls;                     // each ShellExecuteA, told as text

bool EndsWith(LPCWSTR file, const wchar_t* name) {
  const std::wstring text(file);
  return text.size() >= std::wcslen(name) &&
         text.compare(text.size() - std::wcslen(name), std::wstring::npos, name) == 0;
}

HMODULE WINAPI LoadAsTold(LPCWSTR file, HANDLE reserved, DWORD flags) {
  loads.emplace_back(file, flags);
  if ((load == Load::kNoShell && EndsWith(file, L"shell32.dll")) ||
      (load == Load::kNoCom && EndsWith(file, L"ole32.dll"))) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  if (load == Load::kOldWindows && (flags & LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return systemLoadLibraryEx(file, reserved, flags);
}

// Which COM apartment the thread is in, asked without changing it.
std::string Apartment() {
  const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  if (SUCCEEDED(result)) CoUninitialize();
  switch (result) {
    case S_OK:
      return "without COM";
    case S_FALSE:
      return "apartment-threaded";
    case RPC_E_CHANGED_MODE:
      return "multithreaded";
    default:
      return "COM failed";
  }
}

// Takes the call's place, so that no browser starts.
HINSTANCE WINAPI RecordShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                                    LPCSTR directory, INT show) {
  const auto text = [](LPCSTR s) { return s ? '"' + std::string(s) + '"' : std::string("null"); };
  calls.push_back(std::to_string(reinterpret_cast<UINT_PTR>(owner)) + " " + text(verb) + " " +
                  text(file) + " " + text(parameters) + " " + text(directory) + " " +
                  std::to_string(show) + ", " + Apartment());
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

std::wstring SystemPath(const wchar_t* name) {
  wchar_t folder[MAX_PATH] = {};
  GetSystemDirectoryW(folder, MAX_PATH);
  return std::wstring(folder) + L"\\" + name;
}

struct Case {
  const char* name;
  Load load;
  bool shellHasTheCall;
  bool multithreaded;  // the thread is in COM's multithreaded apartment already
  std::vector<std::pair<std::wstring, DWORD>> loads;
  bool called;
};

TEST(ShellTest, LoadsTheShellAndComFromTheSystemFolderOnlyAndOpensOnlyWhatItCan) {
  const auto bySystem = [](const wchar_t* name) {
    return std::make_pair(std::wstring(name), static_cast<DWORD>(LOAD_LIBRARY_SEARCH_SYSTEM32));
  };
  const auto byPath = [](const wchar_t* name) {
    return std::make_pair(SystemPath(name), static_cast<DWORD>(LOAD_WITH_ALTERED_SEARCH_PATH));
  };
  const auto shell = bySystem(L"shell32.dll");
  const auto com = bySystem(L"ole32.dll");
  const Case cases[] = {
      {"the system's shell", Load::kSystem, true, false, {shell, com}, true},
      {"Windows 7 without the flag",
       Load::kOldWindows,
       true,
       false,
       {shell, byPath(L"shell32.dll"), com, byPath(L"ole32.dll")},
       true},
      {"no shell", Load::kNoShell, true, false, {shell}, false},
      {"a shell without ShellExecuteA", Load::kSystem, false, false, {shell}, false},
      {"no COM", Load::kNoCom, true, false, {shell, com}, false},
      {"COM in another apartment", Load::kSystem, true, true, {shell, com}, false},
  };
  const HWND owner = reinterpret_cast<HWND>(0x1234);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load = c.load;
    shellHasTheCall = c.shellHasTheCall;
    loads.clear();
    calls.clear();
    if (c.multithreaded) {
      ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    }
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
                                                         " \"\" \"\" 5, apartment-threaded"}
                              : std::vector<std::string>{});
    // COM is as it was before the call.
    EXPECT_EQ(Apartment(), c.multithreaded ? "multithreaded" : "without COM");
    if (c.multithreaded) CoUninitialize();
  }
}

}  // namespace
