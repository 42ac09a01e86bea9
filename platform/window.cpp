#include "platform/window.h"

#include "platform/wide_text.h"
#include "platform/win32_error.h"

namespace platform {

Window::~Window() {
  // A window destroyed already has forgotten its handle (see WindowProc).
  if (handle_) {
    // Unbind first: the messages of the destruction must not reach a half
    // destroyed object.
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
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
                       params.left, params.top, params.width, params.height, params.owner, nullptr,
                       instance, this)) {
    RaiseLastWin32Error("CreateWindowEx");
  }
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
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
  LRESULT result = 0;
  Guarded(window->showError_, [&] { result = window->HandleMessage(message, wParam, lParam); });
  if (message == WM_NCDESTROY) {
    // The window's last message: whoever destroyed it (the system, another
    // window, a creation that failed after WM_NCCREATE), the object must not
    // hand its dead handle to the system later on.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    window->handle_ = nullptr;
  }
  return result;
}

}  // namespace platform
