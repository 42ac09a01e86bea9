// A stand-in for Wexmor.exe: a window of the form's class that copies
// nothing, whatever is pressed. The headless demo must fail with it, since
// no line reaches the clipboard.
#include <windows.h>

namespace {

LRESULT CALLBACK MuteProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &MuteProcedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"TForm_Main";
  if (!RegisterClassW(&windowClass)) return 1;
  if (!CreateWindowExW(WS_EX_TOOLWINDOW, L"TForm_Main", L"Mute", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                       100, 100, 231, 44, nullptr, nullptr, instance, nullptr)) {
    return 1;
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
