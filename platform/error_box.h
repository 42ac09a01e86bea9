#pragma once

#include <windows.h>

#include <memory>
#include <span>
#include <string_view>

#include "platform/form.h"

namespace platform {

// The program's error box: `message` with its full stop, under `caption`,
// with an OK button and the stop icon, owned by `owner`, the program's own
// window. While it shows, the program's windows are disabled and each
// stay-on-top one of `forms` gives up its top-most place; afterwards the
// window that was active is active again, with the focus where it was (if
// none of the program's was, but the user has just closed the box, the main
// form takes it). Should even the preparation of that box fail, a plain box
// shows the message.
void ShowErrorBox(const char* message, std::string_view caption, HWND owner,
                  std::span<const std::unique_ptr<TForm>> forms, const TForm* mainForm) noexcept;

// Whether an error box shows now. No control's click runs meanwhile (see
// TControl::Click).
bool ErrorBoxShowing() noexcept;

}  // namespace platform
