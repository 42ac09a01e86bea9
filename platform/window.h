#pragma once

#include <windows.h>

#include "platform/guard.h"

namespace platform {

// Owns one HWND and dispatches its messages to HandleMessage in one place.
// A window of a class of ours is bound to its object at WM_NCCREATE, so even
// the first messages reach it; a window of one of the system's classes (a
// control, a tooltip) is subclassed as soon as it exists. Either way the
// window's user data leads to its object, and the object forgets its handle
// at the window's own WM_NCDESTROY, the last message, however the window
// came to be destroyed: Handle() is then null. An object that goes first
// unhooks its window before destroying it, so that no message of the
// destruction reaches a half-destroyed object.
//
// The subclass is the window's own procedure, replaced, not a link in
// comctl32's chain of subclasses: Wine looks that chain up in its server,
// at every message, about 0.15 ms each. Another's subclass (a tooltip's
// TTF_SUBCLASS) may stand above it; so an unhooked subclass only ever
// steps aside, leading on to the class's procedure, and is taken off when
// none stands above it.
//
// Exceptions never leave the window procedure: unwinding through the
// system's frames is not possible, so whatever a handler throws goes to the
// error handler that the window was made with, right there, and the message
// counts as handled.
//
// A class of ours has no background brush: a window that needs one paints
// it itself, since a class outlives the objects that might own the brush.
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
    HWND owner;               // a child window's parent
    HICON icon, smallIcon;    // a class of ours: its icons, given with its first window
    TErrorHandler showError;  // must not be empty
    int id = 0;               // a child window's control ID
  };

  // Registers the class of ours on first use and creates the window.
  void CreateHandle(const CreateParams& params);

  // Creates a window of a class that the system registered, and subclasses it.
  void CreateSystemWindow(const CreateParams& params);

  // Gives a window of the system's classes `font`, which must live as long
  // as the window uses it (the window keeps the handle, not a copy).
  void SetFont(HFONT font) {
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);  // answers nothing
  }

  // Destroys the window while the object is whole, still hearing its
  // messages (a form, whose controls and hint window go with it).
  void DestroyHandle();

  // Called for every message; the default is the class's own behaviour.
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                     LPARAM lParam) noexcept;
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam,
                                       LPARAM lParam) noexcept;
  LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  void Unhook() noexcept;

  HWND handle_ = nullptr;
  TErrorHandler showError_;
  WNDPROC classProc_ = nullptr;  // a subclassed window's own class's procedure
};

}  // namespace platform
