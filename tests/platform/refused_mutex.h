// No named mutex to be had while it lives, as where another program made an
// object of the name that we may not take: both ways to a mutex, making it
// and opening it, refuse (see import_slot.h).
#pragma once

#include <windows.h>

#include "tests/platform/import_slot.h"

using CreateMutexFunction = HANDLE(WINAPI*)(LPSECURITY_ATTRIBUTES, BOOL, LPCWSTR);
using OpenMutexFunction = HANDLE(WINAPI*)(DWORD, BOOL, LPCWSTR);
extern "C" CreateMutexFunction importedCreateMutex __asm__("__imp__CreateMutexW@12");
extern "C" OpenMutexFunction importedOpenMutex __asm__("__imp__OpenMutexW@12");

class NoMutexToBeHad {
 private:
  static HANDLE WINAPI RefuseToCreate(LPSECURITY_ATTRIBUTES, BOOL, LPCWSTR) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  static HANDLE WINAPI RefuseToOpen(DWORD, BOOL, LPCWSTR) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }

  ImportSlotSwap<CreateMutexFunction> create_{importedCreateMutex, &RefuseToCreate};
  ImportSlotSwap<OpenMutexFunction> open_{importedOpenMutex, &RefuseToOpen};
};
