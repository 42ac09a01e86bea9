// Points the program's import slot for a system function at a replacement
// while it lives, and back at the system's function afterwards. The slot is
// how our code reaches the system (i686 names it __imp__Name@bytes), so the
// code under test needs no change.
#pragma once

#include <windows.h>

template <class Function>
class ImportSlotSwap {
 public:
  ImportSlotSwap(Function& slot, Function replacement) : slot_(slot), system_(slot) {
    Set(replacement);
  }
  ~ImportSlotSwap() { Set(system_); }
  ImportSlotSwap(const ImportSlotSwap&) = delete;
  ImportSlotSwap& operator=(const ImportSlotSwap&) = delete;

  // The system's own function, for a replacement that passes calls on.
  Function System() const { return system_; }

 private:
  void Set(Function function) {
    DWORD protection = 0;
    VirtualProtect(&slot_, sizeof function, PAGE_READWRITE, &protection);
    slot_ = function;
    VirtualProtect(&slot_, sizeof function, protection, &protection);
  }

  Function& slot_;
  Function system_;
};
