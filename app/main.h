#pragma once

// The unit Main: the program's one form.

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/form_description.h"

using platform::TButton;
using platform::TCloseAction;
using platform::TEdit;
using platform::TLabel;
using platform::TObject;

class TForm_Main : public platform::TForm {
 public:
  // The form's settings and controls, as a form file lists them.
  static const platform::TFormDescription<TForm_Main>& Description();

  TLabel* Label_Locator = nullptr;
  TEdit* Edit_Locator = nullptr;
  TButton* Button_Clipboard = nullptr;
  TLabel* Label_Tolvane = nullptr;

  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void Label_TolvaneClick(TObject* Sender);
  void Button_ClipboardClick(TObject* Sender);

 private:
  void SavePosition();
};

// The program's one form; set before the form is built.
extern TForm_Main* Form_Main;
