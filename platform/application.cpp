#include "platform/application.h"

#include <commctrl.h>

#include "platform/error_box.h"
#include "platform/system_library.h"
#include "platform/wide_text.h"
#include "platform/win32_error.h"

namespace platform {

TApplication* Application = nullptr;

namespace {

// Libraries that the system loads for us later on (comctl32's helpers, the
// shell's handlers) are searched for in the system folder only, never in the
// current or the program's folder. The call is looked up at run time because
// older systems without the update that added it must still start. Its
// failure is not raised: it leaves the system's usual search order, as on
// those systems, which is better than not starting at all.
void RestrictDllSearchToSystemFolder() {
  using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");  // in every process
  if (!kernel) return;
  const auto setDefaultDllDirectories =
      LookUpFunction<SetDefaultDllDirectoriesFunction>(kernel, "SetDefaultDllDirectories");
  if (setDefaultDllDirectories) setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace

TApplication::TApplication() { Application = this; }

TApplication::~TApplication() {
  forms_.clear();
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
  RestrictDllSearchToSystemFolder();
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  if (!InitCommonControlsEx(&classes)) RaiseLastWin32Error("InitCommonControlsEx");
  window_.Create(title_);
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  // Should the window not take it, only the taskbar button goes unnamed (the
  // error box reads title_): not worth a box that stops the start.
  if (Handle()) SetWindowTextW(Handle(), Wide(title_).c_str());
}

void TApplication::Run() {
  if (mainForm_) {
    // The application's window stands for the program on the taskbar; it is
    // shown with no size, so only its button is seen.
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    mainForm_->Show();
  }
  MSG message;
  int failedInARow = 0;
  for (;;) {
    // The W loop: characters typed reach our Unicode windows as UTF-16.
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) break;  // WM_QUIT
    if (got < 0) {
      // The system could not hand over a message (Wine refuses an oversized
      // one sent by another process): that one is lost, the rest go on.
      // Windows tells a failure with -1; Wine 8 with 0x80000001, which is
      // no message either.
      // A system that fails for good would spin here, so after too many in
      // a row the program ends as at a close, keeping what the user set.
      if (++failedInARow < kMaxFailedMessages) continue;
      if (mainForm_) mainForm_->Close();
      break;
    }
    failedInARow = 0;
    bool consumed = false;
    Guard([&] { consumed = mainForm_ && mainForm_->PreTranslateMessage(message); });
    if (consumed) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::EndSession() noexcept {
  // Every top-level window of the program hears of the end; the first does it.
  if (sessionEnded_) return;
  sessionEnded_ = true;
  if (mainForm_) mainForm_->CloseForEndOfSession();
  Terminate();
}

TFormHost TApplication::HostFor(bool mainForm) {
  TFormHost host{
      .owner = Handle(), .showError = ErrorHandler(), .onClosed = {}, .onEndSession = [this] {
        EndSession();
      }};
  if (mainForm) host.onClosed = [this] { Terminate(); };
  return host;
}

void TApplication::ShowException(const char* message) noexcept {
  ShowErrorBox(message, title_, Handle(), forms_, mainForm_);
}

TClipboard Clipboard() { return TClipboard(Application->Handle()); }

void TApplication::ApplicationWindow::Create(const std::string& title) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // Without its icon the taskbar button shows the system's default one.
  const auto icon = static_cast<HICON>(
      LoadImageW(instance, L"MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
  CreateHandle({"TApplication", title.c_str(),
                WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0,
                GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr,
                icon, icon, application_.ErrorHandler()});
}

LRESULT TApplication::ApplicationWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // The Close command of the taskbar button closes the main form.
      if (application_.mainForm_) application_.mainForm_->Close();
      return 0;
    case WM_SETFOCUS:
      // Activated through its taskbar button: pass activation to the form. If
      // that fails, a click on the form activates it as ever.
      if (TForm* form = application_.mainForm_;
          form && IsWindowVisible(form->Handle()) && IsWindowEnabled(form->Handle())) {
        SetActiveWindow(form->Handle());
      }
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wParam) application_.EndSession();
      return 0;
    default:
      break;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace platform
