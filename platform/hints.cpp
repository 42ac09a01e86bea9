/*
 * Makes one tooltip window per owner and registers controls with it; Create must run before Add,
 * which needs the window and the stored owner.
 */
#include "platform/hints.h"

#include <commctrl.h>

#include "platform/wide_text.h"
#include "platform/win32_error.h"

namespace platform {

void THints::Create(HWND owner, const TErrorHandler& showError) {
  owner_ = owner;
  // TTS_NOPREFIX keeps an "&" in a hint's text from being stripped as an accelerator mark.
  CreateSystemWindow({TOOLTIPS_CLASSA, "", WS_POPUP | TTS_NOPREFIX, WS_EX_TOPMOST, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, nullptr,
                      showError});
  SendMessageW(Handle(), TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(kPauseMs, 0));
  SendMessageW(Handle(), TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(kHidePauseMs, 0));
  SendMessageW(Handle(), TTM_SETDELAYTIME, TTDT_RESHOW, MAKELPARAM(kReshowMs, 0));
}

void THints::Add(HWND control, const char* text) {
  std::wstring wide = Wide(text);
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // The control's handle serves as the tool's id, and the tooltip subclasses it to see its mouse
  // messages, so none need relaying.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = owner_;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = wide.data();  // copied by the tooltip
  if (!SendMessageW(Handle(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
    RaiseLastWin32Error("TTM_ADDTOOL");
  }
}

void THints::Cancel() {
  // Before Create there is no window, and cancelling does nothing.
  if (Handle()) SendMessageW(Handle(), TTM_POP, 0, 0);
}

}  // namespace platform
