#pragma once

#include <windows.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/window.h"

namespace platform {

// The application object: its own window, which carries the title (the name
// of the taskbar button and the caption of the error box) and owns the forms;
// the forms; the message loop; and the error box that shows every error an
// event handler raises.
class TApplication {
 public:
  TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  ~TApplication();

  // Prepares the process and creates the application's window.
  void Initialize();

  void SetTitle(const std::string& title);

  // Creates a form of class Form. `reference` is set before the form is
  // built, so that its handlers can reach it through the reference while it
  // is being created. The first form created is the main form.
  template <class Form>
  void CreateForm(Form*& reference);

  // Shows the main form and runs the message loop until the application ends.
  void Run();
  void Terminate();

  HWND Handle() const { return window_.Handle(); }
  TForm* MainForm() const { return mainForm_; }

  // Runs `action`; an error it raises is shown in the error box.
  template <class Action>
  void Guard(Action&& action);

  // The error box: the message with its full stop, under the title, with an
  // OK button and the stop icon. While it shows, the program's windows are
  // disabled and the stay-on-top form gives up its top-most place.
  void ShowException(const std::exception& error);

 private:
  class ApplicationWindow final : public Window {
   public:
    explicit ApplicationWindow(TApplication& application) : application_(application) {}
    void Create(const std::string& title);

   private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    TApplication& application_;
  };

  std::string title_;
  ApplicationWindow window_{*this};
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
};

// The one application object of the program.
extern TApplication* Application;

template <class Form>
void TApplication::CreateForm(Form*& reference) {
  auto form = std::make_unique<Form>();
  reference = form.get();
  Form& created = *form;
  forms_.push_back(std::move(form));
  if (!mainForm_) mainForm_ = &created;
  created.Load(created, Form::Description());
}

template <class Action>
void TApplication::Guard(Action&& action) {
  try {
    action();
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

}  // namespace platform
