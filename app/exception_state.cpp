// The program's own exception state, in place of libstdc++'s per-thread one.
//
// libstdc++ keeps, for each thread, the exceptions being handled and the
// count of those thrown but not yet caught, in thread-local storage, which
// MinGW-w64 emulates: libgcc's emutls, with its lock and Windows' TLS calls,
// comes into the exe for this alone. The program has one thread, so one
// static state serves it.
//
// libstdc++ defines both of the functions below in one object, eh_globals.o,
// and nothing else. This file must define everything that object does. If a
// runtime needed more of it, the linker would pull eh_globals.o in, and its
// copies of these functions would collide with ours: the link fails with
// "multiple definition of `__cxa_get_globals". tests/throw_helpers checks
// that this file defines all that the runtime's object defines, and that
// exceptions are handled as ever with it.

#include <cxxabi.h>

namespace {

// The layout libstdc++ gives __cxa_eh_globals (in unwind-cxx.h, a header of
// its own sources): the stack of exceptions being handled, and the count.
struct ExceptionState {
  void* caughtExceptions;
  unsigned int uncaughtExceptions;
};

ExceptionState exceptionState;

__cxxabiv1::__cxa_eh_globals* TheExceptionState() {
  return reinterpret_cast<__cxxabiv1::__cxa_eh_globals*>(&exceptionState);
}

}  // namespace

// NOLINTBEGIN(bugprone-reserved-identifier, cert-dcl58-cpp): these replace
// the library's own definitions, under the library's names.
namespace __cxxabiv1 {

extern "C" __cxa_eh_globals* __cxa_get_globals() noexcept { return TheExceptionState(); }

extern "C" __cxa_eh_globals* __cxa_get_globals_fast() noexcept { return TheExceptionState(); }

}  // namespace __cxxabiv1
// NOLINTEND(bugprone-reserved-identifier, cert-dcl58-cpp)
