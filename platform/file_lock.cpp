#include "platform/file_lock.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/files.h"
#include "platform/text/file_lock_name.h"
#include "platform/wide_text.h"

namespace platform {

namespace {

// Strings here are made whole and never grown, cut or joined by the
// library's own code, which would bring its whole wide-string object into
// the exe: 29 KB with GCC 14's libstdc++.

// The system's answer for a path, in a buffer grown to fit; empty if the
// call fails.
template <class Call>
std::wstring AskForPath(const wchar_t* path, Call call) {
  const DWORD size = call(path, nullptr, 0);
  if (size == 0) return {};
  std::wstring answer(size, L'\0');
  const DWORD length = call(path, answer.data(), size);
  if (length == 0 || length >= size) return {};
  return std::wstring(answer.data(), length);
}

// `path` itself if the system can't make it full: it is then hashed as
// given, which still orders every copy that names the file the same way.
std::wstring FullPath(const std::wstring& path) {
  std::wstring full = AskForPath(path.c_str(), [](const wchar_t* in, wchar_t* out, DWORD size) {
    return GetFullPathNameW(in, size, out, nullptr);
  });
  return full.empty() ? path : full;
}

// The path in its long form, where the system can give it: the whole path
// if the file exists, else its folder's, with the file's name after it (the
// file may not exist yet; its folder does). `folder` is `full` up to its
// last backslash and with it, empty where there is none.
std::wstring LongForm(const std::wstring& full, const std::wstring& folder) {
  std::wstring whole = AskForPath(full.c_str(), &GetLongPathNameW);
  if (!whole.empty() || folder.empty()) return whole.empty() ? full : whole;
  const std::wstring longFolder = AskForPath(folder.c_str(), &GetLongPathNameW);
  if (longFolder.empty()) return full;
  const std::wstring_view name = std::wstring_view(full).substr(folder.size());
  const std::size_t separator = longFolder.back() == L'\\' ? 0 : 1;
  std::wstring joined(longFolder.size() + separator + name.size(), L'\\');
  std::copy(name.begin(), name.end(),
            std::copy(longFolder.begin(), longFolder.end(), joined.data()) + separator);
  return joined;
}

// Case folded as the file system folds names: the invariant upper case, the
// same whatever the user's language.
std::wstring UpperCase(std::wstring_view text) {
  const int length = static_cast<int>(text.size());
  const int size = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, text.data(), length,
                                 nullptr, 0, nullptr, nullptr, 0);
  if (size <= 0) return std::wstring(text);
  std::wstring upper(static_cast<std::size_t>(size), L'\0');
  if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, text.data(), length, upper.data(), size,
                    nullptr, nullptr, 0) != size) {
    return std::wstring(text);
  }
  return upper;
}

// The 128-bit file ID (FileIdInfo), which ReFS needs, as the headers show it
// only to programs for Windows 8 and later. Windows 7 refuses the class; the
// 64-bit file index is asked for then.
constexpr auto kFileIdInfo = static_cast<FILE_INFO_BY_HANDLE_CLASS>(18);
struct FileIdAnswer {
  ULONGLONG volumeSerialNumber;
  FILE_ID_128 fileId;
};

std::optional<FolderIdentity> FileIdOf(HANDLE folder) {
  FileIdAnswer answer{};
  if (!GetFileInformationByHandleEx(folder, kFileIdInfo, &answer, sizeof answer)) {
    return std::nullopt;
  }
  FolderIdentity identity{answer.volumeSerialNumber};
  static_assert(sizeof answer.fileId == sizeof identity.fileIdLow + sizeof identity.fileIdHigh);
  std::memcpy(&identity.fileIdLow, answer.fileId.Identifier, sizeof identity.fileIdLow);
  std::memcpy(&identity.fileIdHigh, answer.fileId.Identifier + sizeof identity.fileIdLow,
              sizeof identity.fileIdHigh);
  return identity;
}

std::optional<FolderIdentity> FileIndexOf(HANDLE folder) {
  BY_HANDLE_FILE_INFORMATION answer{};
  if (!GetFileInformationByHandle(folder, &answer)) return std::nullopt;
  return FolderIdentity{answer.dwVolumeSerialNumber,
                        (ULONGLONG{answer.nFileIndexHigh} << 32) | answer.nFileIndexLow, 0};
}

// The folder's identity, asked of the open folder (following links to
// it), opened for nothing but its attributes and shared with everyone.
std::optional<FolderIdentity> IdentityOf(const wchar_t* folder) {
  const HANDLE opened = CreateFileW(folder, FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<FolderIdentity> identity = FileIdOf(opened);
  if (!identity || !NamesOneFolder(*identity)) identity = FileIndexOf(opened);
  CloseHandle(opened);
  if (identity && !NamesOneFolder(*identity)) return std::nullopt;
  return identity;
}

// Made, or opened if someone else made it (who may have given it a security
// that lets us only wait for it and let go of it).
HANDLE MakeOrOpenMutex(const std::wstring& name) {
  if (HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str())) return mutex;
  return OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, name.c_str());
}

}  // namespace

// With the folder's identity, only the file's own name is spelt out: its
// long form (a copy may have been given the 8.3 short name) comes from one
// look at its folder, which the long form of the whole path would take at
// every folder on the way. The name as given serves while there is no such
// file yet, and where it is a pattern that would match other files.
std::wstring FileLock::NameFor(const std::wstring& path, std::string_view family) {
  const std::wstring wideFamily = Wide(family);
  const std::wstring full = FullPath(path);
  const std::size_t slash = full.rfind(L'\\');
  // With its backslash, which a drive's root needs ("C:" alone is the
  // drive's current folder).
  const std::wstring folder =
      slash == std::wstring::npos ? std::wstring() : std::wstring(full.data(), slash + 1);
  const std::optional<FolderIdentity> identity =
      folder.empty() ? std::nullopt : IdentityOf(folder.c_str());
  if (!identity) {
    return FileLockName(std::wstring_view(wideFamily),
                        std::wstring_view(UpperCase(LongForm(full, folder))));
  }
  const wchar_t* name = full.c_str() + folder.size();
  WIN32_FIND_DATAW found;
  const HANDLE search = IsPattern(std::wstring_view(name)) ? INVALID_HANDLE_VALUE
                                                           : FindFirstFileW(full.c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    FindClose(search);
    name = found.cFileName;
  }
  return FileLockName(std::wstring_view(wideFamily), *identity, std::wstring_view(UpperCase(name)));
}

FileLock::FileLock(const std::wstring& path, std::string_view family, Deadline deadline) {
  if (path.empty()) return;
  mutex_ = MakeOrOpenMutex(NameFor(path, family));
  if (mutex_ == nullptr) return;
  const DWORD waited = WaitForSingleObject(mutex_, deadline.LeftMs());
  held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

FileLock::~FileLock() {
  if (held_) ReleaseMutex(mutex_);
  if (mutex_ != nullptr) CloseHandle(mutex_);
}

}  // namespace platform
