#include "platform/hints.h"

#include <commctrl.h>

#include "platform/wide_text.h"
#include "platform/win32_error.h"

namespace platform {

THints::~THints() {
  if (tooltip_) DestroyWindow(tooltip_);
}

void THints::Create(HWND owner) {
  owner_ = owner;
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!tooltip_) RaiseLastWin32Error("CreateWindowEx(tooltip)");
  SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(kPauseMs, 0));
  SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(kHidePauseMs, 0));
  SendMessageW(tooltip_, TTM_SETDELAYTIME, TTDT_RESHOW, MAKELPARAM(kReshowMs, 0));
}

void THints::Add(HWND control, const std::string& text) {
  std::wstring wide = Wide(text);
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = owner_;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = wide.data();  // copied by the tooltip
  if (!SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
    RaiseLastWin32Error("TTM_ADDTOOL");
  }
}

void THints::SetFont(HFONT font) {
  SendMessageW(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);  // answers nothing
}

void THints::Cancel() {
  if (tooltip_) SendMessageW(tooltip_, TTM_POP, 0, 0);
}

}  // namespace platform
