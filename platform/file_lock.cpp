#include "platform/file_lock.h"

#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/text/file_lock_name.h"

namespace platform {

namespace {

// The system's answer for a path, grown to fit; nothing if the call fails.
template <class Call>
std::optional<std::wstring> AskForPath(const std::wstring& path, Call call) {
  const DWORD size = call(path.c_str(), nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring answer(size, L'\0');
  const DWORD length = call(path.c_str(), answer.data(), size);
  if (length == 0 || length >= size) return std::nullopt;
  answer.resize(length);
  return answer;
}

// `path` itself if the system can't make it full: it is then hashed as
// given, which still orders every copy that names the file the same way.
std::wstring FullPath(const std::wstring& path) {
  return AskForPath(path, [](const wchar_t* in, wchar_t* out,
                             DWORD size) { return GetFullPathNameW(in, size, out, nullptr); })
      .value_or(path);
}

// The path in its long form, where the system can give it: the whole path
// if the file exists, else its folder (the file may not exist yet; its
// folder does).
std::wstring LongForm(const std::wstring& full) {
  if (auto whole = AskForPath(full, &GetLongPathNameW)) return std::move(*whole);
  const std::size_t slash = full.find_last_of(L'\\');
  if (slash == std::wstring::npos) return full;
  const std::wstring folder = full.substr(0, slash + 1);
  std::wstring longFolder = AskForPath(folder, &GetLongPathNameW).value_or(folder);
  if (longFolder.back() != L'\\') longFolder += L'\\';
  return longFolder + full.substr(slash + 1);
}

// Case folded as the file system folds names: the invariant upper case, the
// same whatever the user's language.
std::wstring UpperCase(const std::wstring& text) {
  const int length = static_cast<int>(text.size());
  const int size = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, text.c_str(), length,
                                 nullptr, 0, nullptr, nullptr, 0);
  if (size <= 0) return text;
  std::wstring upper(static_cast<std::size_t>(size), L'\0');
  if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, text.c_str(), length, upper.data(),
                    size, nullptr, nullptr, 0) != size) {
    return text;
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
std::optional<FolderIdentity> IdentityOf(const std::wstring& folder) {
  const HANDLE opened = CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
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

std::wstring FileLock::NameFor(const std::wstring& path) {
  const std::wstring full = LongForm(FullPath(path));
  const std::size_t slash = full.find_last_of(L'\\');
  if (slash != std::wstring::npos) {
    // The folder with its backslash, which a drive's root needs ("C:" alone
    // is the drive's current folder).
    if (const auto folder = IdentityOf(full.substr(0, slash + 1))) {
      return FileLockName(*folder, std::wstring_view(UpperCase(full.substr(slash + 1))));
    }
  }
  return FileLockName(std::wstring_view(UpperCase(full)));
}

FileLock::FileLock(const std::wstring& path, Deadline deadline) {
  if (path.empty()) return;
  mutex_ = MakeOrOpenMutex(NameFor(path));
  if (mutex_ == nullptr) return;
  const DWORD waited = WaitForSingleObject(mutex_, deadline.LeftMs());
  held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

FileLock::~FileLock() {
  if (held_) ReleaseMutex(mutex_);
  if (mutex_ != nullptr) CloseHandle(mutex_);
}

}  // namespace platform
