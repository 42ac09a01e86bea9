// The window's position, kept between runs in the settings file beside the
// exe: section [Wexmor], keys Left and Top. Each load or save opens the file
// for just that one job.

#include "app/main.h"
#include "app/settings_lock.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/text/settings_path.h"

using platform::TCloseAction;

namespace {

constexpr const char* kSection = "Wexmor";
constexpr int kDefaultLeft = 100;
constexpr int kDefaultTop = 100;

std::string SettingsFile() { return platform::SettingsFilePath(platform::ExecutablePath()); }

}  // namespace

// Saves the window's present position. At the end of a Windows session the
// save waits less, so that it is done before Windows may end the process.
void TForm_Main::SavePosition() {
  platform::TIniFile settings(SettingsFile(), kSettingsLockFamily,
                              platform::Application->SessionEnding()
                                  ? platform::TIniFile::kEndOfSessionWaits
                                  : platform::TIniFile::kUsualWaits);
  WritePosition(settings);
}

// Writes the window's present position through `settings`, both keys under
// its one hold of the file's lock, so that another copy never reads or
// writes half a pair. A write that fails raises "Unable to write to <file>"
// and skips the rest.
void TForm_Main::WritePosition(platform::TIniFile& settings) {
  settings.WriteInteger(kSection, "Left", Left());
  settings.WriteInteger(kSection, "Top", Top());
}

// Moves the window to the position saved last time. On the first run the file
// is created with the design position. A missing or bad value gives the
// default. A position where the window's caption could not be taken hold of
// (one saved on a monitor no longer attached, or a sliver at a screen's edge
// or above the taskbar) opens at the nearest place where all of it shows.
//
// A file that another program still holds after a short wait can't be read,
// nor can a file of which the system can't say whether it is there: the
// window opens at its design place. Nor is a first-run file made while
// another copy keeps the lock past the wait: that copy may be making it.
//
// Where the window opens elsewhere than the file says, the file keeps its
// place (see FormClose): so a window opens on its monitor again once that is
// back, and a place that could not be read is never overwritten.
void TForm_Main::FormCreate(TObject* /*Sender*/) {
  const std::string file = SettingsFile();
  // The load's lock is taken first, so that no other copy saves between the
  // test for the file and the first-run save, which writes through the
  // load's own object: the start waits for the lock once.
  platform::TIniFile settings(file, kSettingsLockFamily);
  const platform::FileExistence existence = platform::FileExists(file);
  const bool firstRun = existence == platform::FileExistence::kAbsent;
  if (firstRun && settings.HoldsLock()) WritePosition(settings);
  // Until the window has been moved to the file's place it stands elsewhere,
  // also when a step below fails.
  openedElsewhere_ = platform::TPlace{Left(), Top()};
  if (existence == platform::FileExistence::kUnknown || (firstRun && !settings.HoldsLock()) ||
      !settings.WaitUntilReadable()) {
    return;
  }
  const platform::TPlace stored{settings.ReadInteger(kSection, "Left", kDefaultLeft),
                                settings.ReadInteger(kSection, "Top", kDefaultTop)};
  const platform::TPlace shown = PlaceInView(stored);
  MoveTo(shown.left, shown.top);
  if (shown == stored) {
    openedElsewhere_.reset();
  } else {
    openedElsewhere_ = shown;
  }
}

// Saves the position, unless the window opened elsewhere than the file says
// and is still there: only a place the user moved to replaces what the file
// holds.
void TForm_Main::FormClose(TObject* /*Sender*/, TCloseAction& /*Action*/) {
  if (openedElsewhere_ && *openedElsewhere_ == platform::TPlace{Left(), Top()}) return;
  SavePosition();
}
