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
// The object takes the file's FileLock at its start and holds it to its end,
// flush included, so that a load or a save of another copy of the program
// never comes between its reads or its writes. Without the lock (another copy
// kept it past the wait, or no lock could be made) it writes nothing: every
// write fails, and the file keeps whatever it holds, since two writers that
// don't take turns can each write back a file without the other's sections,
// or a pair made of half of each. It may still read. Everything one load or
// one save does goes through its one object: a second object for the file
// inside it would wait for the lock once more.
//
// `lockFamily` names the program's family of file locks (see FileLock): every
// copy of one program gives the same one.
//
// `fileName` is UTF-8 and should be a full path: the system looks for a bare
// file name in the Windows directory. An empty file name, or a null section
// or key (which would make the profile functions list or delete whole
// sections), reads as the default and fails to write. So does a name of
// kMaxPathLength characters or more, unless Windows takes long paths for this
// program (Windows 10 and later, with long paths turned on): the profile
// functions refuse it elsewhere, and Wine's write to a garbled name.
class TIniFile {
 public:
  // How long one load or one save waits at most, counted from its start:
  // for a file that another program holds, and in all, the wait for another
  // copy's lock included. Waits share these deadlines, so they never add up.
  // The held file's comes first, by more than a save's own writes take, so
  // that a copy holding the lock is done with it before the copies behind
  // it, which started about when it did, give up on it: they give up only
  // when it hangs, or when so many copies close together that the turns of
  // those before them take longer than the wait. (A save of an 11 MB
  // settings file takes about 0.65 s under Wine 8 and 0.5 s under Wine 10.)
  //
  // Only the waits are bounded. The system calls themselves (opening the
  // folder for its identity, the directory search, the profile functions)
  // block on a network folder that stalls, for the system's own time-out, on
  // the caller's thread; `writesBeginMs` then keeps a save that has come to
  // its writes too late from beginning them at all.
  struct Waits {
    DWORD heldFileMs;
    DWORD lockMs;
    DWORD writesBeginMs;  // INFINITE: whenever the waits are over
  };
  // A start or a close: backup, antivirus and sync tools hold a file for a
  // moment, and copies closed together take their turns.
  static constexpr Waits kUsualWaits{1500, 3000, INFINITE};
  // The end of a Windows session, which gives a program about 5 s before it
  // may end the process, which can leave a partial file if it is mid-write.
  // The waits end by 2.5 s, and no save begins its writes after 3 s, so that
  // even an 11 MB file is written whole by about 3.7 s.
  static constexpr Waits kEndOfSessionWaits{1000, 2500, 3000};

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

  // Whether this object has the file's lock, without which it writes nothing.
  bool HoldsLock() const { return lock_.Held(); }

  // The value of `key` in `section` as read by ReadProfileInteger;
  // `defaultValue` if the file, section or key is missing or the value is not
  // an integer.
  int ReadInteger(const char* section, const char* key, int defaultValue) const;

  // Sets `key` in `section` to `value` in plain decimal, creating the file,
  // section or key as needed. Throws EIniFileException if that fails: "Unable
  // to write to <file>", or "Path too long for the settings file: <file>" for
  // a path the profile functions can't take.
  //
  // Without the lock, every write fails without touching the file. The first
  // write waits, as a load does, while another program holds the file (also
  // one that lets others read it, which still keeps writers out); if it is
  // still held at the held file's deadline, or the writes could only begin
  // after theirs, the write fails without touching the file.
  void WriteInteger(const char* section, const char* key, int value);

 private:
  TIniFile(std::wstring&& wideFileName, std::string&& fileName, std::string_view lockFamily,
           Deadline heldFile, Deadline lock, Deadline writesBegin);

  // Whether the profile functions can be given this file name at all.
  bool Usable() const { return !fileName_.empty() && !tooLong_; }

  // Whether, after the wait, no other program holds the file against a
  // writer, and the writes may still begin. Asked once per object.
  bool WaitUntilWritable();

  // Taken before the file is touched and let go after the flush, as the last
  // member to go.
  FileLock lock_;
  std::string fileName_;
  std::wstring wideFileName_;
  bool tooLong_;  // a path the profile functions can't take
  Deadline heldFileDeadline_;
  Deadline writesBeginDeadline_;
  HANDLE readHold_ = INVALID_HANDLE_VALUE;
  bool writeWaited_ = false;
  bool writable_ = false;
};

}  // namespace platform
