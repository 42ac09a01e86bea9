#include "tests/support/unix_link.h"

#include <windows.h>

#include "tests/support/bounded_wait.h"

namespace e2e {
namespace {

// Starts the Unix program `command` in `folder`. Wine gives no handle to wait
// for, so the caller waits for what the program does.
bool run_unix(std::wstring command, const std::filesystem::path& folder) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                      &startup, &info)) {
    return false;
  }
  if (info.hThread != nullptr) CloseHandle(info.hThread);
  if (info.hProcess != nullptr) CloseHandle(info.hProcess);
  return true;
}

bool is_there(const std::filesystem::path& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// `folder` without a trailing backslash, which would leave it no name.
std::filesystem::path named(const std::filesystem::path& folder) {
  return folder.has_filename() ? folder : folder.parent_path();
}

}  // namespace

UnixSymlink::UnixSymlink(const std::filesystem::path& folder)
    : link_(named(folder).parent_path() / (named(folder).filename().wstring() + L"-link")) {
  const std::wstring name = named(folder).filename().wstring();
  made_ = run_unix(L"Z:\\bin\\ln -s -- \"" + name + L"\" \"" + name + L"-link\"",
                   link_.parent_path()) &&
          wait_until([&] { return is_there(link_); });
}

UnixSymlink::~UnixSymlink() {
  if (!made_) return;
  if (run_unix(L"Z:\\bin\\rm -f -- \"" + link_.filename().wstring() + L"\"", link_.parent_path())) {
    wait_until([&] { return !is_there(link_); });
  }
}

std::wstring unix_drive_path(const std::filesystem::path& path) {
  // Wine's own call, in its kernel32: the Unix path in UTF-8, on the
  // process heap.
  using UnixFileName = char*(__cdecl*)(const wchar_t*);
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  const auto unix_file_name = reinterpret_cast<UnixFileName>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "wine_get_unix_file_name")));
  if (unix_file_name == nullptr) return {};
  char* unix_path = unix_file_name(path.c_str());
  if (unix_path == nullptr) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, unix_path, -1, nullptr, 0);
  std::wstring wide(size > 0 ? static_cast<std::size_t>(size) : 0, L'\0');
  if (size > 0) MultiByteToWideChar(CP_UTF8, 0, unix_path, -1, wide.data(), size);
  HeapFree(GetProcessHeap(), 0, unix_path);
  if (!wide.empty()) wide.pop_back();  // the terminating zero
  for (wchar_t& c : wide) {
    if (c == L'/') c = L'\\';
  }
  return L"Z:" + wide;
}

}  // namespace e2e
