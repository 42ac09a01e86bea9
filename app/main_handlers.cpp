// The form's two user actions: the copy action and the link to the home page.

#include <string>

#include "app/main.h"
#include "app/resources/home_page.h"
#include "locator/coordinate_line.h"
#include "locator/locator.h"
#include "platform/application.h"
#include "platform/shell.h"

using platform::TEdit;

namespace {

// The locator as the routines take it: a short text of at most 255 characters.
std::string LocatorText(const TEdit& edit) { return edit.Text().substr(0, 255); }

}  // namespace

// Puts "latitude, longitude" of the centre of the locator's cell on the
// clipboard; a text that is no locator is ignored without a word.
void TForm_Main::Button_ClipboardClick(TObject* /*Sender*/) {
  const std::string locatorText = LocatorText(*Edit_Locator);
  if (locator::LocatorLevel(locatorText) <= 0) return;

  double latitude = 0.0;
  double longitude = 0.0;
  locator::LocatorToLatLong(locatorText, latitude, longitude);
  // The line is for a map's search box: always a '.', whatever the user's
  // regional settings say.
  platform::Clipboard().SetAsText(locator::CoordinateLine(latitude, longitude));
}

// Opens the home page in the default browser. Whether it could be opened is
// the shell's business: nothing is reported here.
void TForm_Main::Label_TolvaneClick(TObject* /*Sender*/) {
  platform::ShellOpen(Handle(), WEXMOR_HOME_PAGE);
}
