// The smallest program whose imports load DLLs of their own: USER32.dll, which
// under Wine loads IMM32.dll as it is resolved. Built twice, with and without
// the load configuration that asks Windows for the system folder alone, so
// that a test can tell whether this Windows (or Wine) honours it at all.
#include <windows.h>

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
  return GetSystemMetrics(SM_CXSCREEN) > 0 ? 0 : 1;
}
