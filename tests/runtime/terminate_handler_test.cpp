// The terminate handler (runtime/terminate_handler.cpp): an exception that
// leaves a noexcept function ends the program at once, as abort() ends it,
// and prints nothing. The library's own handler would print the exception's
// type ("terminate called after throwing an instance of 'int'"), and with
// it the demangler would be back in the exe.
//
// The test starts itself again to throw, and reads what that copy wrote.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

void Thrower() noexcept(false) { throw 42; }

// NOLINTNEXTLINE(bugprone-exception-escape): what the test is about
void Terminates() noexcept { Thrower(); }

// abort()'s exit code.
constexpr DWORD kAborted = 3;

}  // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): a failed allocation fails the test
int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--throw") {
    Terminates();
    return 0;
  }
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  if (!CreatePipe(&read, &write, &inherited, 0)) return 2;
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write;
  startup.hStdError = write;
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) + L"\" --throw";
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(self, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    std::printf("FAIL: could not start the copy that throws (error %lu)\n", GetLastError());
    return 2;
  }
  CloseHandle(write);
  std::string written;
  char buffer[512];
  DWORD got = 0;
  while (ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0)
    written.append(buffer, got);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  CloseHandle(read);
  if (code == kAborted && written.empty()) return 0;
  std::printf("FAIL: the copy that threw ended with %lu (abort() gives %lu) and wrote \"%s\"\n",
              code, kAborted, written.c_str());
  return 1;
}
