// A DLL planted beside Wexmor.exe under the name of one of Windows' own, as a
// download can put one into the folder a portable exe lives in. Wine, with
// its native-first overrides (WINEDLLOVERRIDES), looks for such a DLL beside
// the exe before its own, as Windows does for a DLL that is not one of its
// known ones: the exe's load configuration (DependentLoadFlags) asks Windows
// to take the DLLs that its imports load from the system folder alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "tests/e2e/narrow_text.h"
#include "tests/e2e/running_wexmor.h"

#ifndef WEXMOR_E2E_PLANTED_DLL
#define WEXMOR_E2E_PLANTED_DLL ""
#define WEXMOR_E2E_DLL_SEARCH_PROBE ""
#define WEXMOR_E2E_DLL_SEARCH_CONTROL ""
#endif

namespace e2e {
namespace {

std::string bytes_of(const char* unix_path) {
  std::ifstream in(std::filesystem::path(windows_path_of(unix_path)), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Native-first for `dll` in programs of the file name `exe`, started while
// it lives: Wine's overrides for one program, in the registry, which its
// child processes read (WINEDLLOVERRIDES only reaches them from the Unix
// environment).
class NativeFirst {
 public:
  NativeFirst(const std::wstring& exe, const std::wstring& dll)
      : key_(L"Software\\Wine\\AppDefaults\\" + exe) {
    HKEY overrides = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, (key_ + L"\\DllOverrides").c_str(), 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &overrides, nullptr) != ERROR_SUCCESS) {
      return;
    }
    const std::wstring name = dll.substr(0, dll.rfind(L'.'));
    const std::wstring order = L"native,builtin";
    const std::size_t bytes = (order.size() + 1) * sizeof(wchar_t);
    set_ = RegSetValueExW(overrides, name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(order.c_str()),
                          static_cast<DWORD>(bytes)) == ERROR_SUCCESS;
    RegCloseKey(overrides);
  }
  ~NativeFirst() { RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str()); }
  NativeFirst(const NativeFirst&) = delete;
  NativeFirst& operator=(const NativeFirst&) = delete;

  bool set() const { return set_; }

 private:
  std::wstring key_;
  bool set_ = false;
};

// Whether `program` loads a copy of the planted DLL named `dll` from beside
// it: the program and the DLL in a folder of their own, the program run to
// its end.
::testing::AssertionResult loads_planted(const char* program, const std::wstring& dll) {
  std::error_code error;
  const auto folder = std::filesystem::temp_directory_path(error) /
                      ("wexmor-planted-" + std::to_string(GetCurrentProcessId()));
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directory(folder, error);
  const auto exe = folder / std::filesystem::path(windows_path_of(program)).filename();
  std::filesystem::copy_file(windows_path_of(program), exe, error);
  std::ofstream(folder / dll, std::ios::binary) << bytes_of(WEXMOR_E2E_PLANTED_DLL);
  bool loaded = false;
  {
    const NativeFirst native_first(exe.filename().wstring(), dll);
    if (!native_first.set()) return ::testing::AssertionFailure() << "cannot set the override";
    std::wstring command_line = L"\"" + exe.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(exe.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &info)) {
      return ::testing::AssertionFailure() << "cannot start " << exe;
    }
    if (WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0) {
      TerminateProcess(info.hProcess, 1);
    }
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    loaded = std::filesystem::exists(folder / (dll + L".loaded"), error);
  }
  std::filesystem::remove_all(folder, error);
  if (loaded) return ::testing::AssertionSuccess() << "loaded the planted " << narrow(dll);
  return ::testing::AssertionFailure() << "did not load the planted " << narrow(dll);
}

TEST(PlantedDllTest, NoneBesideTheExeIsLoaded) {
  // Without the flag, the planted DLL is loaded: the override works, and a
  // DLL that gets in is seen.
  ASSERT_TRUE(loads_planted(WEXMOR_E2E_DLL_SEARCH_CONTROL, L"imm32.dll"));
  if (loads_planted(WEXMOR_E2E_DLL_SEARCH_PROBE, L"imm32.dll")) {
    GTEST_SKIP() << "This Wine ignores DependentLoadFlags: it loads a DLL planted beside an exe "
                    "whose load configuration asks for the system folder alone, so Wexmor.exe's "
                    "can't be tried here (artefact.load_config checks the field).";
  }
  // version.dll: Wine 8's USER32.dll loads it as the imports are resolved,
  // before any of Wexmor's code runs; imm32.dll: every Wine's does.
  for (const wchar_t* dll : {L"version.dll", L"imm32.dll"}) {
    Launch launch;
    // A name of its own, so that the override reaches no other test's copy.
    launch.exe_name = "PlantedBeside.exe";
    launch.files.emplace_back(dll, bytes_of(WEXMOR_E2E_PLANTED_DLL));
    const NativeFirst native_first(launch.exe_name.wstring(), dll);
    ASSERT_TRUE(native_first.set()) << "cannot set the override";
    RunningWexmor app(launch);
    std::error_code error;
    EXPECT_FALSE(std::filesystem::exists(app.directory() / (std::wstring(dll) + L".loaded"), error))
        << narrow(dll) << " beside Wexmor.exe was loaded";
    EXPECT_TRUE(app.started()) << app.failure();
  }
}

}  // namespace
}  // namespace e2e
