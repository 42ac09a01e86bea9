#include "platform/window.h"

#include "platform/wide_text.h"
#include "platform/win32_error.h"

namespace platform {

Window::~Window() {
  // A window destroyed already has forgotten its handle (see Receive).
  if (handle_) {
    Unhook();
    // Nothing to do if it fails: the window goes with its parent or owner,
    // or with the thread, at the latest.
    DestroyWindow(handle_);
  }
}

void Window::CreateHandle(const CreateParams& params) {
  showError_ = params.showError;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const std::wstring className = Wide(params.className);
  // Registered with the W functions, the class makes Unicode windows: their
  // messages carry UTF-16, whatever the system's ANSI code page.
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (!GetClassInfoExW(instance, className.c_str(), &existing)) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Window::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hIcon = params.icon;
    windowClass.hIconSm = params.smallIcon;
    windowClass.lpszClassName = className.c_str();
    if (!RegisterClassExW(&windowClass)) RaiseLastWin32Error("RegisterClassEx");
  }
  if (!CreateWindowExW(params.exStyle, className.c_str(), Wide(params.text).c_str(), params.style,
                       params.left, params.top, params.width, params.height, params.owner,
                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(params.id)), instance, this)) {
    RaiseLastWin32Error("CreateWindowEx");
  }
}

// The messages before the subclass, those of the creation, are the class's
// alone; ours start with the first after it.
void Window::CreateSystemWindow(const CreateParams& params) {
  showError_ = params.showError;
  const HWND hwnd = CreateWindowExW(
      params.exStyle, Wide(params.className).c_str(), Wide(params.text).c_str(), params.style,
      params.left, params.top, params.width, params.height, params.owner,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(params.id)), GetModuleHandleW(nullptr), nullptr);
  if (!hwnd) RaiseLastWin32Error("CreateWindowEx");
  // The subclass finds its object through the window's user data, set just
  // before it: no message comes between the two.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  const auto classProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Window::SubclassProc)));
  if (!classProc) {
    const DWORD error = GetLastError();
    // A window that would not tell its object of its end is not kept.
    DestroyWindow(hwnd);
    SetLastError(error);
    RaiseLastWin32Error("SetWindowLongPtr");
  }
  handle_ = hwnd;
  classProc_ = classProc;
}

void Window::DestroyHandle() {
  if (handle_) DestroyWindow(handle_);
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (classProc_) return CallWindowProcW(classProc_, handle_, message, wParam, lParam);
  return DefWindowProcW(handle_, message, wParam, lParam);
}

LRESULT CALLBACK Window::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                    LPARAM lParam) noexcept {
  if (message == WM_NCCREATE) {
    auto* window = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    window->handle_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!window) return DefWindowProcW(hwnd, message, wParam, lParam);
  return window->Receive(message, wParam, lParam);
}

// A subclass that has lost its object (it could not be taken off, with
// another's above it) leads on to the class's own procedure.
LRESULT CALLBACK Window::SubclassProc(HWND hwnd, UINT message, WPARAM wParam,
                                      LPARAM lParam) noexcept {
  if (auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
    return window->Receive(message, wParam, lParam);
  }
  return CallWindowProcW(reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC)), hwnd,
                         message, wParam, lParam);
}

LRESULT Window::Receive(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  LRESULT result = 0;
  Guarded(showError_, [&] { result = HandleMessage(message, wParam, lParam); });
  if (message == WM_NCDESTROY) {
    // The window's last message: whoever destroyed it (the system, another
    // window, a creation that failed after WM_NCCREATE), the object must not
    // hand its dead handle to the system later on.
    Unhook();
    handle_ = nullptr;
  }
  return result;
}

// Can't fail for a window of this thread. The subclass steps aside at once;
// it is taken off if it is the window's procedure, and stays in the chain,
// leading nowhere but to the class, if another's stands above it.
void Window::Unhook() noexcept {
  SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
  if (classProc_ && GetWindowLongPtrW(handle_, GWLP_WNDPROC) ==
                        reinterpret_cast<LONG_PTR>(&Window::SubclassProc)) {
    SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(classProc_));
  }
}

}  // namespace platform
