#include "platform/shell.h"

#include <objbase.h>

#include "platform/system_library.h"

namespace platform {
namespace {

using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
using CoInitializeExFunction = HRESULT(WINAPI*)(LPVOID, DWORD);
using CoUninitializeFunction = void(WINAPI*)();

}  // namespace

// The libraries stay loaded once they are: the shell may go on working in
// the process after the call returns, and the next call finds them at hand.
void ShellOpen(HWND owner, const char* document) noexcept {
  const auto shellExecute =
      LookUpFunction<ShellExecuteFunction>(LoadSystemLibrary(L"shell32.dll"), "ShellExecuteA");
  if (!shellExecute) return;
  const HMODULE com = LoadSystemLibrary(L"ole32.dll");
  const auto initialize = LookUpFunction<CoInitializeExFunction>(com, "CoInitializeEx");
  const auto uninitialize = LookUpFunction<CoUninitializeFunction>(com, "CoUninitialize");
  // What the shell starts may be a COM object, which needs COM on the
  // calling thread, in the apartment that the shell's documentation asks for.
  if (!initialize || !uninitialize ||
      FAILED(initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
    return;
  }
  // The 8-bit call, not through the converter: the verb is ASCII, and so is
  // every document the program opens (the home page's address); the handler
  // that the shell starts gets them as they are. Both empty strings, not
  // absent: no parameters, no working folder of our choosing.
  shellExecute(owner, "Open", document, "", "", SW_SHOW);
  uninitialize();
}

}  // namespace platform
