#include "platform/ini_file.h"

#include <algorithm>
#include <utility>

#include "platform/system_library.h"
#include "platform/text/profile_integer.h"
#include "platform/wide_text.h"

namespace platform {

namespace {

// Another program has the file open in a way that excludes us for now.
bool IsHeld(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

bool IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// How often a held file is tried again: often enough that a moment's hold
// costs little more than itself, seldom enough to cost no time that shows.
constexpr DWORD kHeldFilePollMs = 50;

// Opens the file for `access`, sharing it with everyone, and waits until
// `deadline` at most while another program holds it. INVALID_HANDLE_VALUE if
// it can't be opened, with the reason in GetLastError().
HANDLE OpenWhenFree(const std::wstring& file, DWORD access, Deadline deadline) {
  for (;;) {
    const HANDLE opened =
        CreateFileW(file.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened != INVALID_HANDLE_VALUE) return opened;
    const DWORD error = GetLastError();
    if (!IsHeld(error) || deadline.Passed()) {
      SetLastError(error);
      return INVALID_HANDLE_VALUE;
    }
    Sleep(std::min(kHeldFilePollMs, deadline.LeftMs()));
  }
}

// Whether Windows takes paths of MAX_PATH characters and more from this
// program: Windows 10 and later do when long paths are turned on and the
// manifest says the program is ready for them. Older systems, and Wine,
// don't have the call.
bool LongPathsEnabled() {
  using AreLongPathsEnabled = BOOLEAN(WINAPI*)();
  const auto enabled = LookUpFunction<AreLongPathsEnabled>(
      GetModuleHandleW(L"ntdll.dll"), "RtlAreLongPathsEnabled");  // ntdll is in every process
  return enabled && enabled();
}

}  // namespace

// Every deadline counts from the start, before the lock is waited for.
TIniFile::TIniFile(std::string fileName, std::string_view lockFamily, const Waits& waits)
    : TIniFile(Wide(fileName), std::move(fileName), lockFamily, Deadline::In(waits.heldFileMs),
               Deadline::In(waits.lockMs), Deadline::In(waits.writesBeginMs)) {}

TIniFile::TIniFile(std::wstring&& wideFileName, std::string&& fileName, std::string_view lockFamily,
                   Deadline heldFile, Deadline lock, Deadline writesBegin)
    : lock_(wideFileName, lockFamily, lock),
      fileName_(std::move(fileName)),
      wideFileName_(std::move(wideFileName)),
      tooLong_(wideFileName_.size() >= kMaxPathLength && !LongPathsEnabled()),
      heldFileDeadline_(heldFile),
      writesBeginDeadline_(writesBegin) {}

TIniFile::~TIniFile() {
  if (readHold_ != INVALID_HANDLE_VALUE) CloseHandle(readHold_);
  // All three null: write the cached copy of this file to disk and drop it.
  // Nothing useful can be done if that fails, least of all in a destructor.
  if (Usable()) WritePrivateProfileStringW(nullptr, nullptr, nullptr, wideFileName_.c_str());
}

bool TIniFile::WaitUntilReadable() {
  if (readHold_ != INVALID_HANDLE_VALUE) return true;
  if (fileName_.empty()) return true;  // names no file: every value is missing
  if (!Usable()) return false;         // a file there could never be read
  readHold_ = OpenWhenFree(wideFileName_, GENERIC_READ, heldFileDeadline_);
  return readHold_ != INVALID_HANDLE_VALUE || IsMissing(GetLastError());
}

bool TIniFile::WaitUntilWritable() {
  if (writeWaited_) return writable_;
  writeWaited_ = true;
  if (!lock_.Held()) return false;
  // The probe asks for what a write needs, so that a hold that lets others
  // read is waited for too. It is closed again before the profile functions
  // write: Wine's share the file with a handle like it, but a system whose
  // profile functions open the file for a write without sharing would then
  // refuse every save.
  const HANDLE probe = OpenWhenFree(wideFileName_, GENERIC_READ | GENERIC_WRITE, heldFileDeadline_);
  if (probe != INVALID_HANDLE_VALUE) {
    CloseHandle(probe);
    writable_ = true;
  } else {
    // A missing file is made by the write; any other refusal is the write's
    // own to report.
    writable_ = !IsHeld(GetLastError());
  }
  // A call that blocked (a network folder that stalled) may have brought the
  // save past the moment by which its writes must have begun.
  if (writesBeginDeadline_.Passed()) writable_ = false;
  return writable_;
}

int TIniFile::ReadInteger(const char* section, const char* key, int defaultValue) const {
  if (section == nullptr || key == nullptr || !Usable()) return defaultValue;
  wchar_t buffer[kMaxProfileValueLength + 1];
  const DWORD length =
      GetPrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), L"", buffer,
                               static_cast<DWORD>(std::size(buffer)), wideFileName_.c_str());
  const std::size_t read = std::min<std::size_t>(length, kMaxProfileValueLength);
  return ReadProfileInteger(Utf8(std::wstring_view(buffer, read)), defaultValue);
}

void TIniFile::WriteInteger(const char* section, const char* key, int value) {
  if (section == nullptr || key == nullptr || !Usable() || !WaitUntilWritable() ||
      !WritePrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(),
                                  Wide(ProfileIntegerText(value)).c_str(), wideFileName_.c_str())) {
    throw EIniFileException(
        (tooLong_ ? "Path too long for the settings file: " : "Unable to write to ") + fileName_);
  }
}

}  // namespace platform
