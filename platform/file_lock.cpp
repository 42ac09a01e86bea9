#include "platform/file_lock.h"

#include "platform/text/file_lock_name.h"

namespace platform {

namespace {

// The system's answer for a path, grown to fit; `path` itself if the call
// fails (the name is then hashed as given, which still orders every copy
// that names the file the same way).
template <class Call>
std::wstring AskForPath(const std::wstring& path, Call call) {
  const DWORD size = call(path.c_str(), nullptr, 0);
  if (size == 0) return path;
  std::wstring answer(size, L'\0');
  const DWORD length = call(path.c_str(), answer.data(), size);
  if (length == 0 || length >= size) return path;
  answer.resize(length);
  return answer;
}

std::wstring FullPath(const std::wstring& path) {
  return AskForPath(path, [](const wchar_t* in, wchar_t* out, DWORD size) {
    return GetFullPathNameW(in, size, out, nullptr);
  });
}

// The folder in its long form, where the system can give it: the file itself
// may not exist yet, its folder does.
std::wstring WithLongFolder(const std::wstring& full) {
  const std::size_t slash = full.find_last_of(L'\\');
  if (slash == std::wstring::npos) return full;
  std::wstring folder = AskForPath(full.substr(0, slash + 1), &GetLongPathNameW);
  if (folder.empty() || folder.back() != L'\\') folder += L'\\';
  return folder + full.substr(slash + 1);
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

// Made, or opened if someone else made it (who may have given it a security
// that lets us only wait for it and let go of it).
HANDLE MakeOrOpenMutex(const std::wstring& name) {
  if (HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str())) return mutex;
  return OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, name.c_str());
}

}  // namespace

std::wstring FileLock::NameFor(const std::wstring& path) {
  const std::wstring normalised = UpperCase(WithLongFolder(FullPath(path)));
  const std::u16string name = FileLockName(std::u16string(normalised.begin(), normalised.end()));
  return {name.begin(), name.end()};
}

FileLock::FileLock(const std::wstring& path) {
  if (path.empty()) return;
  mutex_ = MakeOrOpenMutex(NameFor(path));
  if (mutex_ == nullptr) return;
  const DWORD waited = WaitForSingleObject(mutex_, kWaitMs);
  held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

FileLock::~FileLock() {
  if (held_) ReleaseMutex(mutex_);
  if (mutex_ != nullptr) CloseHandle(mutex_);
}

}  // namespace platform
