#pragma once

#include <windows.h>

#include "platform/guard.h"
#include "platform/window.h"

namespace platform {

// The hints of one form: one system tooltip window that shows each control's
// hint text below the mouse pointer, in the system's info colours. It shows
// only while the program is in the foreground (the tooltip's normal
// behaviour without TTS_ALWAYSTIP), hides on any mouse button by itself and
// on any key through Cancel().
class THints : public Window {
 public:
  void Create(HWND owner, const TErrorHandler& showError);
  void Add(HWND control, const char* text);  // UTF-8
  // The font the hints are shown in.
  using Window::SetFont;
  void Cancel();

  static constexpr int kPauseMs = 500;       // pointer at rest before the hint shows
  static constexpr int kHidePauseMs = 2500;  // time the hint stays
  static constexpr int kReshowMs = 0;        // a neighbour's hint follows at once

 private:
  HWND owner_ = nullptr;
};

}  // namespace platform
