// What the program's own libstdc++ throw helpers (app/throw_helpers.cpp)
// throw, each reached through the library code that calls it; that
// exceptions are handled as ever with the program's one exception state
// (app/exception_state.cpp) in place of the runtime's per-thread one; and
// that the program's own memory for exceptions (app/exception_memory.cpp)
// lays their headers out as the runtime does and still has room for them
// when the heap has none.
//
// A plain program rather than a googletest one: googletest reaches helpers
// that the program does not define, and its link would fail, as it should.
#include <cxxabi.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "app/exception_header.h"
#include "platform/exception.h"

// Every malloc fails while the heap is spent, as when memory has run out:
// the test is linked with --wrap=malloc, so every call comes here first.
namespace {
bool gHeapSpent = false;
}  // namespace

extern "C" void* __real_malloc(std::size_t size);   // NOLINT(bugprone-reserved-identifier)
extern "C" void* __wrap_malloc(std::size_t size) {  // NOLINT(bugprone-reserved-identifier)
  return gHeapSpent ? nullptr : __real_malloc(size);
}

namespace {

// The heap spent for the life of the object.
struct SpentHeap {
  SpentHeap() { gHeapSpent = true; }
  ~SpentHeap() { gHeapSpent = false; }
  SpentHeap(const SpentHeap&) = delete;
  SpentHeap& operator=(const SpentHeap&) = delete;
};

// What `action` threw, as "bad_alloc", "bad_array_new_length" or
// "Exception: <message>"; anything else, or nothing, is told as such.
template <class Action>
std::string Thrown(Action action) {
  try {
    action();
  } catch (const std::bad_array_new_length&) {
    return "bad_array_new_length";
  } catch (const std::bad_alloc&) {
    return "bad_alloc";
  } catch (const platform::Exception& error) {
    return std::string("Exception: ") + error.what();
  } catch (const std::exception& error) {
    return std::string("another std::exception: ") + error.what();
  }
  return "nothing";
}

// Keeps the compiler from seeing the null pointer and the sizes, so that the
// library's checks happen at run time.
const char* volatile gNull = nullptr;
volatile std::size_t gHuge = SIZE_MAX;

// How many exceptions were in flight while one unwound the stack, and after.
std::string InFlightWhileUnwinding() {
  static int unwinding = -1;
  struct Witness {
    Witness() = default;
    Witness(const Witness&) = delete;
    Witness& operator=(const Witness&) = delete;
    ~Witness() { unwinding = std::uncaught_exceptions(); }
  };
  const std::string thrown = Thrown([] {
    const Witness witness;
    throw platform::Exception("unwinding");
  });
  return thrown + ", " + std::to_string(unwinding) + " in flight then, " +
         std::to_string(std::uncaught_exceptions()) + " after";
}

// Where the runtime keeps the header of the exception being handled: it
// ends where the caught object begins when ExceptionHeader is its size.
std::string HandledHeader() {
  try {
    throw platform::Exception("handled");
  } catch (const platform::Exception& error) {
    const char* const header = *reinterpret_cast<char* const*>(abi::__cxa_get_globals());
    const std::ptrdiff_t size = reinterpret_cast<const char*>(&error) - header;
    return size == sizeof(ExceptionHeader) ? "just before the object"
                                           : std::to_string(size) + " bytes before the object";
  }
  return "nothing caught";
}

// Rounds of exceptions with the heap spent, each round with three alive at
// once: one handled, one thrown and caught meanwhile, and the first thrown
// again from a std::exception_ptr. More rounds than the reserve has room
// for, so each must give its room back.
std::string RoundsWithTheHeapSpent() {
  int caught = 0;
  for (int round = 0; round < 8; ++round) {
    try {
      const SpentHeap spent;
      try {
        throw std::bad_alloc();
      } catch (...) {
        try {
          throw platform::Exception("meanwhile");
        } catch (...) {
        }
        std::rethrow_exception(std::current_exception());
      }
    } catch (const std::bad_alloc&) {
      ++caught;
    }
  }
  return std::to_string(caught) + " of 8 caught";
}

struct Case {
  const char* what;
  std::string thrown;
  const char* expected;
};

}  // namespace

int main() {
  const Case cases[] = {
      {"std::string::substr past the end", Thrown([] { (void)std::string("abc").substr(5); }),
       "Exception: basic_string::substr: __pos (which is 5) > this->size() (which is 3)"},
      {"std::string_view::substr past the end",
       Thrown([] { (void)std::string_view("abc").substr(4); }),
       "Exception: basic_string_view::substr: __pos (which is 4) > __size (which is 3)"},
      {"std::string longer than max_size()", Thrown([] {
         std::string text("x");
         text.append(text.max_size(), 'y');
       }),
       "Exception: basic_string::_M_replace_aux"},
      {"std::string from a null pointer", Thrown([] { (void)std::string(gNull); }),
       "Exception: basic_string: construction from null is not valid"},
      {"more chars than memory has", Thrown([] { (void)std::allocator<char>().allocate(gHuge); }),
       "bad_alloc"},
      {"more wchar_ts than size_t can count",
       Thrown([] { (void)std::allocator<wchar_t>().allocate(gHuge / 2 + 1); }),
       "bad_array_new_length"},
      // The state's stack of exceptions being handled: the inner one, caught
      // and done with, leaves the outer one to be rethrown.
      {"a rethrow after another exception was handled", Thrown([] {
         try {
           throw platform::Exception("outer");
         } catch (...) {
           try {
             throw platform::Exception("inner");
           } catch (...) {
           }
           throw;
         }
       }),
       "Exception: outer"},
      {"an exception kept and thrown again later", Thrown([] {
         std::exception_ptr kept;
         try {
           throw platform::Exception("kept");
         } catch (...) {
           kept = std::current_exception();
         }
         std::rethrow_exception(kept);
       }),
       "Exception: kept"},
      {"the count of exceptions in flight", InFlightWhileUnwinding(),
       "Exception: unwinding, 1 in flight then, 0 after"},
      {"the header of the exception being handled", HandledHeader(), "just before the object"},
      {"std::bad_alloc with the heap spent", Thrown([] {
         const SpentHeap spent;
         throw std::bad_alloc();
       }),
       "bad_alloc"},
      {"rounds of exceptions with the heap spent", RoundsWithTheHeapSpent(), "8 of 8 caught"},
  };
  int failures = 0;
  for (const Case& c : cases) {
    if (c.thrown != c.expected) {
      std::printf("FAIL: %s threw %s, expected %s\n", c.what, c.thrown.c_str(), c.expected);
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
