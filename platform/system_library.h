#pragma once

#include <windows.h>

namespace platform {

// One of Windows' own libraries, loaded from the system folder only, never
// from the program's folder or the current one, where a stranger's copy
// could lie. `fileName` is the bare name, such as L"shell32.dll". Null when
// it can't be loaded: the caller goes without it.
HMODULE LoadSystemLibrary(const wchar_t* fileName) noexcept;

// A function of `module` found by its name (names have no wide form), of
// the type the caller knows it to have; null if the module lacks it, as an
// older Windows does, or if there is no module.
template <class Function>
Function LookUpFunction(HMODULE module, const char* name) noexcept {
  if (!module) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace platform
