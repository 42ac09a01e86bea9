// What the program's own libstdc++ throw helpers (app/throw_helpers.cpp)
// throw, each reached through the library code that calls it.
//
// A plain program rather than a googletest one: googletest reaches helpers
// that the program does not define, and its link would fail, as it should.
#include <cstddef>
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
