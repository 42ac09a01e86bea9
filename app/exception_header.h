#pragma once

#include <unwind.h>

// The header that libstdc++ puts before every exception it throws
// (__cxa_exception, in unwind-cxx.h, a header of its own sources), as the
// Itanium C++ ABI lays it out: the runtime's bookkeeping, then the
// unwinder's own header, which ends where the exception object begins. An
// exception thrown again from a std::exception_ptr gets a header of the same
// layout on its own (__cxa_dependent_exception), with the exception it
// stands for in place of the type and an unused field for the destructor.
struct ExceptionHeader {
  void* type;
  void* destructor;
  void* unexpectedHandler;
  void* terminateHandler;
  void* nextException;
  int handlerCount;
  int handlerSwitchValue;
  const void* actionRecord;
  const void* languageSpecificData;
  void* catchTemp;
  void* adjustedPtr;
  _Unwind_Exception unwindHeader;
};
