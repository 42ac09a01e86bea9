#pragma once

#include <windows.h>

namespace platform {

// Asks the shell to open `document` (a file or web address) in the program
// associated with it; `owner` owns whatever window the shell shows meanwhile.
// Whether it could be opened is the shell's business: nothing is reported.
//
// The shell and COM, which it needs, are loaded here, at the first call, not
// with the program: shell32 and the libraries it brings add milliseconds to
// every start, and only this call needs them. COM is on for the call alone.
// When either can't be had, or COM can't be started, nothing happens.
void ShellOpen(HWND owner, const char* document) noexcept;

}  // namespace platform
