#include "platform/window.h"

#include "platform/application.h"
#include "platform/win32_error.h"

namespace platform {

Window::~Window() {
  if (handle_) {
    // Unbind first: the messages of the destruction must not reach a half
    // destroyed object.
    SetWindowLongPtrA(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
  }
}

void Window::CreateHandle(const CreateParams& params) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  if (!GetClassInfoExA(instance, params.className, &existing)) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Window::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hIcon = params.icon;
    windowClass.hIconSm = params.icon;
    windowClass.lpszClassName = params.className;
    if (!RegisterClassExA(&windowClass)) RaiseLastWin32Error("RegisterClassEx");
  }
  if (!CreateWindowExA(params.exStyle, params.className, params.text, params.style, params.left,
                       params.top, params.width, params.height, params.owner, nullptr, instance,
                       this)) {
    RaiseLastWin32Error("CreateWindowEx");
  }
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(handle_, message, wParam, lParam);
}

LRESULT CALLBACK Window::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                    LPARAM lParam) noexcept {
  if (message == WM_NCCREATE) {
    auto* window = static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    window->handle_ = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  auto* window = reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!window) return DefWindowProcA(hwnd, message, wParam, lParam);
  LRESULT result = 0;
  Application->Guard([&] { result = window->HandleMessage(message, wParam, lParam); });
  return result;
}

}  // namespace platform
