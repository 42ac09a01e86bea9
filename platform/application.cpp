#include "platform/application.h"

#include <commctrl.h>

#include "platform/error_text.h"
#include "platform/wide_text.h"
#include "platform/win32_error.h"

namespace platform {

TApplication* Application = nullptr;

namespace {

// Libraries that the system loads for us later on (comctl32's helpers, the
// shell's handlers) are searched for in the system folder only, never in the
// current or the program's folder. The call is looked up at run time because
// older systems without the update that added it must still start.
void RestrictDllSearchToSystemFolder() {
  using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
  const HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (!kernel) return;
  const auto setDefaultDllDirectories = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
  if (setDefaultDllDirectories) setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

struct DisabledWindows {
  std::vector<HWND> windows;
};

BOOL CALLBACK DisableTaskWindow(HWND hwnd, LPARAM state) {
  if (IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
    reinterpret_cast<DisabledWindows*>(state)->windows.push_back(hwnd);
    EnableWindow(hwnd, FALSE);
  }
  return TRUE;
}

struct OwnedWindows {
  HWND owner;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectOwnedWindow(HWND hwnd, LPARAM state) {
  auto* owned = reinterpret_cast<OwnedWindows*>(state);
  if (GetWindow(hwnd, GW_OWNER) == owned->owner) owned->windows.push_back(hwnd);
  return TRUE;
}

void SetOwner(HWND hwnd, HWND owner) {
  SetWindowLongPtrA(hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

// Gives a window its top-most place or takes it away. Windows moves a window
// together with its owner and the windows it owns; Wine instead files it next
// to them, so that an owned window keeps its top-most place, and one that owns
// a window (the form owns its hint window) doesn't regain it. Cutting those
// links for the moment of the call gives the same result on both.
void SetTopMost(HWND hwnd, bool topMost) {
  OwnedWindows owned{hwnd, {}};
  EnumThreadWindows(GetCurrentThreadId(), &CollectOwnedWindow, reinterpret_cast<LPARAM>(&owned));
  const HWND owner = GetWindow(hwnd, GW_OWNER);
  for (HWND window : owned.windows) SetOwner(window, nullptr);
  if (owner) SetOwner(hwnd, nullptr);
  SetWindowPos(hwnd, topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (owner) SetOwner(hwnd, owner);
  for (HWND window : owned.windows) SetOwner(window, hwnd);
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
  InitCommonControlsEx(&classes);
  window_.Create(title_);
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  if (Handle()) SetWindowTextA(Handle(), title_.c_str());
}

void TApplication::Run() {
  if (mainForm_) {
    // The application's window stands for the program on the taskbar; it is
    // shown with no size, so only its button is seen.
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    mainForm_->Show();
  }
  MSG message;
  while (!terminated_ && GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (mainForm_ && mainForm_->PreTranslateMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void TApplication::Terminate() {
  terminated_ = true;
  PostQuitMessage(0);
}

void TApplication::ShowException(const std::exception& error) {
  DisabledWindows disabled;
  EnumThreadWindows(GetCurrentThreadId(), &DisableTaskWindow, reinterpret_cast<LPARAM>(&disabled));
  // A top-most form would hide the box; it steps down while the box shows.
  std::vector<HWND> topMost;
  for (const auto& form : forms_) {
    if (form->Handle() && (GetWindowLongA(form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST)) {
      topMost.push_back(form->Handle());
      SetTopMost(form->Handle(), false);
    }
  }

  MessageBoxW(Handle(), Wide(ErrorBoxText(error.what())).c_str(), Wide(title_).c_str(),
              MB_OK | MB_ICONSTOP);

  for (HWND hwnd : disabled.windows) EnableWindow(hwnd, TRUE);
  for (HWND hwnd : topMost) SetTopMost(hwnd, true);
}

void TApplication::ApplicationWindow::Create(const std::string& title) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  const auto icon = static_cast<HICON>(
      LoadImageA(instance, "MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
  CreateHandle({"TApplication", title.c_str(),
                WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0,
                GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr,
                icon, nullptr});
}

LRESULT TApplication::ApplicationWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // The Close command of the taskbar button closes the main form.
      if (application_.mainForm_) application_.mainForm_->Close();
      return 0;
    case WM_SETFOCUS:
      // Activated through its taskbar button: pass activation to the form.
      if (TForm* form = application_.mainForm_;
          form && IsWindowVisible(form->Handle()) && IsWindowEnabled(form->Handle())) {
        SetActiveWindow(form->Handle());
      }
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // Windows logs off or shuts down: end at once, without the form's close.
      if (wParam) application_.Terminate();
      return 0;
    default:
      break;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace platform
