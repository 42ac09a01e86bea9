#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/deadline.h"
#include "platform/exception.h"
#include "platform/file_lock.h"

namespace platform {

// A settings file could not be written; the message names the file
// ("Unable to write to C:\Tools\Wexmor.ini").
class EIniFileException : public Exception {
 public:
  using Exception::Exception;
};

// A settings file, read and written through the system's profile functions,
// which keep every other section and key intact, and the file in the encoding
// it has (a new file is ANSI). Made for one load or one save and released at
// the end of it: the destructor flushes the system's cached copy, so the file
// on disk is complete and the next object reads it afresh.
//
// The object holds the file's FileLock from its start to its end, flush
// included, so that a load or a save of another copy of the program never
// comes between its reads or its writes. Everything one load or one save
// does goes through its one object: a second object for the file inside it
// would wait for the lock once more.
//
// `lockFamily` names the program's family of file locks (see FileLock): every
// copy of one program gives the same one.
//
// `fileName` is UTF-8 and should be a full path: the system looks for a bare
// file name in the Windows directory. An empty file name, a name of
// kMaxPathLength characters or more (past what the profile functions take:
// Windows refuses it, Wine writes to a garbled name), or a null section or
// key (which would make the profile functions list or delete whole sections),
// reads as the default and fails to write.
class TIniFile {
 public:
  // How long one load or one save waits at most, counted from its start:
  // for a file that another program holds, and in all, the wait for another
  // copy's lock included. Waits share these deadlines, so they never add up.
  // The held file's comes first, so that a copy holding the lock lets go of
  // it before the copies behind it, which started about when it did, give
  // up on it: they go on without it only when it hangs.
  struct Waits {
    DWORD heldFileMs;
    DWORD lockMs;
  };
  // A start or a close: backup, antivirus and sync tools hold a file for a
  // moment, and copies closed together take their turns.
  static constexpr Waits kUsualWaits{2000, 3000};
  // The end of a Windows session, which gives a program about 5 s before it
  // may end the process, which can leave a partial file if it is mid-write.
  // The whole save is done within 2 s: the waits end by 1.5 s, and the
  // writes that follow have the rest.
  static constexpr Waits kEndOfSessionWaits{1000, 1500};

  TIniFile(std::string fileName, std::string_view lockFamily, const Waits& waits = kUsualWaits);
  ~TIniFile();

  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  // Backup, antivirus and sync tools open files without sharing for a
  // moment, and the profile functions then read every value as missing. So a
  // load first waits, until the held file's deadline, while another program
  // holds the file; it then keeps the file open for reading (sharing it with
  // everyone) until released, so that no one takes it away mid-load.
  //
  // True if the file can be read or does not exist; false if it exists but
  // can't be read (still held, or refused), so that its values are unknown
  // rather than missing.
  bool WaitUntilReadable();

  // The longest path, in UTF-16 units, plus one: MAX_PATH.
  static constexpr std::size_t kMaxPathLength = MAX_PATH;

  // The value of `key` in `section` as read by ReadProfileInteger;
  // `defaultValue` if the file, section or key is missing or the value is not
  // an integer.
  int ReadInteger(const char* section, const char* key, int defaultValue) const;

  // Sets `key` in `section` to `value` in plain decimal, creating the file,
  // section or key as needed. Throws EIniFileException if that fails.
  //
  // The first write waits, as a load does, while another program holds the
  // file (also one that lets others read it, which still keeps writers out);
  // if it is still held at the held file's deadline, the write fails without
  // touching the file.
  void WriteInteger(const char* section, const char* key, int value);

 private:
  TIniFile(std::wstring&& wideFileName, std::string&& fileName, std::string_view lockFamily,
           Deadline heldFile, Deadline lock);

  // Whether the profile functions can be given this file name at all.
  bool Usable() const { return !fileName_.empty() && wideFileName_.size() < kMaxPathLength; }

  // Whether, after the wait, no other program holds the file against a
  // writer. Asked once per object.
  bool WaitUntilWritable();

  // Taken before the file is touched and let go after the flush, as the last
  // member to go.
  FileLock lock_;
  std::string fileName_;
  std::wstring wideFileName_;
  Deadline heldFileDeadline_;
  HANDLE readHold_ = INVALID_HANDLE_VALUE;
  bool writeWaited_ = false;
  bool writable_ = false;
};

}  // namespace platform
