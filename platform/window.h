#pragma once

#include <windows.h>

#include "platform/guard.h"

namespace platform {

// Owns one HWND of a window class of ours and dispatches its messages to
// HandleMessage in one place. The object is bound to its HWND at WM_NCCREATE,
// so even the first messages reach it, and forgets it after WM_NCDESTROY,
// the last, however the window came to be destroyed: Handle() is then null.
//
// Exceptions never leave WindowProc: unwinding through the system's frames is
// not possible, so whatever a handler throws goes to the error handler that
// the window was made with, right there, and the message counts as handled.
//
// The class has no background brush: a window that needs one paints it
// itself, since a class outlives the objects that might own the brush.
class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND Handle() const { return handle_; }

 protected:
  struct CreateParams {
    const char* className;  // UTF-8, as all our texts
    const char* text;
    DWORD style;
    DWORD exStyle;
    int left, top, width, height;
    HWND owner;
    HICON icon, smallIcon;    // the class's, given with its first window
    TErrorHandler showError;  // must not be empty
  };

  // Registers the class on first use and creates the window.
  void CreateHandle(const CreateParams& params);

  // Called for every message; the default is the system's default behaviour.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                     LPARAM lParam) noexcept;

  HWND handle_ = nullptr;
  TErrorHandler showError_;
};

}  // namespace platform
