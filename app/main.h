#pragma once

// The unit Main: the program's one form.

#include <optional>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/form_description.h"
#include "platform/monitors.h"

namespace platform {
class TIniFile;
}

class TForm_Main : public platform::TForm {
 public:
  // The form's settings and controls, as a form file lists them.
  static const platform::TFormDescription<TForm_Main>& Description();

  platform::TLabel* Label_Locator = nullptr;
  platform::TEdit* Edit_Locator = nullptr;
  platform::TButton* Button_Clipboard = nullptr;
  platform::TLabel* Label_Tolvane = nullptr;

  void FormCreate(platform::TObject* Sender);
  void FormClose(platform::TObject* Sender, platform::TCloseAction& Action);
  void Label_TolvaneClick(platform::TObject* Sender);
  void Button_ClipboardClick(platform::TObject* Sender);

 private:
  void SavePosition();
  void WritePosition(platform::TIniFile& settings);

  // Where the form opened, if that is not the place the file holds: the
  // stored place could not be read at start (the file was held, or whether
  // it exists could not be told), or it lay off every monitor.
  std::optional<platform::TPlace> openedElsewhere_;
};

// The program's one form; set before the form is built.
extern TForm_Main* Form_Main;
