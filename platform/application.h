#pragma once

#include <windows.h>

#include <exception>
#include <memory>
#include <new>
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
  // is being created. The first form created is the main form.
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
  TForm* MainForm() const { return mainForm_; }

  // Runs `action`; whatever it throws is shown in the error box.
  template <class Action>
  void Guard(Action&& action) noexcept;

  // The error box: the message with its full stop, under the title, with an
  // OK button and the stop icon. While it shows, the program's windows are
  // disabled and the stay-on-top form gives up its top-most place; afterwards
  // the window that was active is active again, with the focus where it was.
  // Should even the preparation of that box fail, a plain box shows the
  // message.
  void ShowException(const char* message) noexcept;

  // The messages for errors that bring none of their own.
  static constexpr const char* kOutOfMemoryMessage = "Out of memory";
  static constexpr const char* kUnknownErrorMessage = "An unexpected error occurred";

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

  void ShowErrorBox(const char* message);
  void ShowPlainErrorBox(const char* message) const noexcept;

  std::string title_;
  ApplicationWindow window_{*this};
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
  bool sessionEnded_ = false;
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
void TApplication::Guard(Action&& action) noexcept {
  try {
    action();
  } catch (const std::bad_alloc&) {
    ShowException(kOutOfMemoryMessage);
  } catch (const std::exception& error) {
    ShowException(error.what());
  } catch (...) {
    ShowException(kUnknownErrorMessage);
  }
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
