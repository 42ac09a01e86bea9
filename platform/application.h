#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/clipboard.h"
#include "platform/form.h"
#include "platform/guard.h"
#include "platform/window.h"

namespace platform {

// The application object: its own window, which carries the title (the name
// of the taskbar button and the caption of the error box) and owns the forms;
// the forms; the message loop; and the error box that shows every error an
// event handler raises. It hands its forms what they need of it (see
// TFormHost): the layer below knows nothing of it.
class TApplication {
 public:
  TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  ~TApplication();

  // Runs the program's start-up and message loop, `program`. An error that
  // escapes it (a form that could not be built) is shown in the error box,
  // and the exit code is then 1 instead of 0.
  template <class Program>
  int Execute(Program&& program) noexcept;

  // Prepares the process and creates the application's window.
  void Initialize();

  void SetTitle(const std::string& title);

  // Creates a form of class Form. `reference` is set before the form is
  // built, so that its handlers can reach it through the reference while it
  // is being created. The first form created is the main form: closing it
  // ends the program.
  template <class Form>
  void CreateForm(Form*& reference);

  // Shows the main form and runs the message loop until WM_QUIT. A message
  // the system fails to deliver is skipped; should that go on without end,
  // the main form is closed.
  void Run();
  void Terminate();

  // Windows is logging off or shutting down: the main form closes as it
  // would at a close, without showing anything, and the program ends.
  void EndSession() noexcept;
  // True from the moment Windows has said that the session ends.
  bool SessionEnding() const { return sessionEnded_; }

  HWND Handle() const { return window_.Handle(); }

  // Runs `action`; whatever it throws is shown in the error box.
  template <class Action>
  void Guard(Action&& action) noexcept;

  // The error box (see ShowErrorBox) with the message, under the title.
  void ShowException(const char* message) noexcept;

  // Messages in a row that the system failed to deliver before the program
  // gives up on its loop.
  static constexpr int kMaxFailedMessages = 100;

 private:
  class ApplicationWindow final : public Window {
   public:
    explicit ApplicationWindow(TApplication& application) : application_(application) {}
    void Create(const std::string& title);

   private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    TApplication& application_;
  };

  // What a form needs of the application; `mainForm`: closing it ends the
  // program.
  TFormHost HostFor(bool mainForm);
  TErrorHandler ErrorHandler() {
    return [this](const char* message) { ShowException(message); };
  }

  std::string title_;
  ApplicationWindow window_{*this};
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
  bool sessionEnded_ = false;
};

// The one application object of the program.
extern TApplication* Application;

// The program's clipboard object, owned by the application's window.
TClipboard Clipboard();

template <class Form>
void TApplication::CreateForm(Form*& reference) {
  auto form = std::make_unique<Form>();
  reference = form.get();
  Form& created = *form;
  forms_.push_back(std::move(form));
  const bool isMainForm = !mainForm_;
  if (isMainForm) mainForm_ = &created;
  created.Load(Form::Description(), HostFor(isMainForm));
}

template <class Action>
void TApplication::Guard(Action&& action) noexcept {
  Guarded(ErrorHandler(), std::forward<Action>(action));
}

template <class Program>
int TApplication::Execute(Program&& program) noexcept {
  bool failed = true;
  Guard([&] {
    program();
    failed = false;
  });
  return failed ? 1 : 0;
}

}  // namespace platform
