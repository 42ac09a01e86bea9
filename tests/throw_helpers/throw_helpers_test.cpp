// What the program's own libstdc++ throw helpers (app/throw_helpers.cpp)
// throw, each reached through the library code that calls it; and that
// exceptions are handled as ever with the program's one exception state
// (app/exception_state.cpp) in place of the runtime's per-thread one.
//
// A plain program rather than a googletest one: googletest reaches helpers
// that the program does not define, and its link would fail, as it should.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "platform/exception.h"

namespace {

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
