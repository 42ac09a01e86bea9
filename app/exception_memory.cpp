// The program's own memory for exceptions, in place of libstdc++'s.
//
// libstdc++ takes each exception from the heap, and from an emergency pool
// when the heap has nothing left, so that std::bad_alloc can still be
// thrown. The pool, 19 KB taken from the heap at start, is shared by every
// thread under a mutex, and the mutex's error classes and libgcc's thread
// support come into the exe with it: 4 KB of the exe. The program has one
// thread and never more than a few exceptions alive at once (one being
// handled, another thrown while the error box is prepared), so its reserve
// is a few slots of static memory, taken only when the heap fails.
//
// libstdc++ defines the functions below, and nothing else of its own, in one
// object, eh_alloc.o. If a runtime needed more of that object, the linker
// would pull it in, and its copies of these functions would collide with
// ours: the link fails with "multiple definition of
// `__cxa_allocate_exception'". tests/throw_helpers checks that this file
// defines all that the object alone defines, that the headers are laid out
// as the runtime lays them, and that exceptions are still thrown with the
// heap spent.

#include <cxxabi.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "app/exception_header.h"

namespace {

// __cxa_refcounted_exception: the header, after the count of the
// std::exception_ptrs that keep the exception.
struct CountedHeader {
  int referenceCount;
  ExceptionHeader header;
};

// Room for four exceptions at once, each with its header and room over for
// any object the program throws (the largest, platform::Exception, is 28
// bytes).
constexpr std::size_t kSlots = 4;
struct alignas(CountedHeader) Slot {
  unsigned char bytes[256];
};
Slot reserve[kSlots];
bool taken[kSlots];

// `size` bytes from the heap, else from the reserve, their first `cleared`
// bytes zero. With neither, the program ends as the runtime ends it.
void* Take(std::size_t size, std::size_t cleared) noexcept {
  void* memory = std::malloc(size);
  for (std::size_t i = 0; memory == nullptr && i < kSlots; ++i) {
    if (!taken[i] && size <= sizeof reserve[i].bytes) {
      taken[i] = true;
      memory = reserve[i].bytes;
    }
  }
  if (memory == nullptr) std::terminate();
  std::memset(memory, 0, cleared);
  return memory;
}

void GiveBack(void* memory) noexcept {
  for (std::size_t i = 0; i < kSlots; ++i) {
    if (memory == reserve[i].bytes) {
      taken[i] = false;
      return;
    }
  }
  std::free(memory);
}

}  // namespace

// NOLINTBEGIN(bugprone-reserved-identifier, cert-dcl58-cpp): these replace
// the library's own definitions, under the library's names.
namespace __cxxabiv1 {

// The exception object follows its header.
extern "C" void* __cxa_allocate_exception(std::size_t thrownSize) noexcept {
  void* memory = Take(sizeof(CountedHeader) + thrownSize, sizeof(CountedHeader));
  return static_cast<char*>(memory) + sizeof(CountedHeader);
}

extern "C" void __cxa_free_exception(void* thrown) noexcept {
  GiveBack(static_cast<char*>(thrown) - sizeof(CountedHeader));
}

extern "C" __cxa_dependent_exception* __cxa_allocate_dependent_exception() noexcept {
  return static_cast<__cxa_dependent_exception*>(
      Take(sizeof(ExceptionHeader), sizeof(ExceptionHeader)));
}

extern "C" void __cxa_free_dependent_exception(__cxa_dependent_exception* dependent) noexcept {
  GiveBack(dependent);
}

}  // namespace __cxxabiv1

namespace __gnu_cxx {

// Gives the emergency pool back to the heap, for leak checkers; the
// reserve is static, so there is nothing to give back.
void __freeres() noexcept {}

}  // namespace __gnu_cxx
// NOLINTEND(bugprone-reserved-identifier, cert-dcl58-cpp)
