// The program's own copies of the libstdc++ helpers that throw on behalf of
// inline library code (std::string, std::vector, operator new).
//
// libstdc++ keeps all of them in one object, functexcept.o. Linking that
// object statically brings the std::logic_error family with it, and with that
// the old copy-on-write string, std::random_device and a second copy of
// std::string: about 90 KB of the exe. Defined here, in an object of the exe
// itself, the helpers are found before the library is searched.
//
// This file must define every helper the program's code reaches. If it misses
// one, the linker pulls functexcept.o in for it, and that object's copies of
// the helpers defined here collide with these: the link fails with "multiple
// definition of std::__throw_...". tests/throw_helpers checks both that this
// happens and what the helpers throw.
//
// Nothing in the program tells std::length_error and its kin from other
// errors: the error box shows what() of any std::exception (and a message of
// its own for std::bad_alloc; see platform::TApplication::Guard). So those
// errors are raised as platform::Exception with libstdc++'s own message; the
// standard exceptions that carry no message are thrown as they are.

#include <cstdarg>
#include <cstddef>
#include <new>
#include <string_view>

#include "platform/exception.h"
#include "platform/text/stack_text.h"

namespace {

// libstdc++'s range-error messages use only "%s" and "%zu" (and "%%"), and
// are short: a function's name and two numbers. Written on the stack, as the
// library's own helper does.
using RangeErrorText = platform::StackText<256>;

void Format(RangeErrorText& text, const char* format, std::va_list arguments) {
  for (const char* c = format; *c != '\0'; ++c) {
    if (c[0] == '%' && c[1] == 's') {
      text.Append(va_arg(arguments, const char*));
      ++c;
    } else if (c[0] == '%' && c[1] == 'z' && c[2] == 'u') {
      text.AppendDecimal(va_arg(arguments, std::size_t));
      c += 2;
    } else if (c[0] == '%' && c[1] == '%') {
      text.Append("%");
      ++c;
    } else {
      text.Append(std::string_view(c, 1));
    }
  }
}

}  // namespace

// NOLINTBEGIN(bugprone-reserved-identifier, cert-dcl58-cpp): these replace
// the library's own definitions, under the library's names.
namespace std {

void __throw_bad_alloc() { throw bad_alloc(); }

void __throw_bad_array_new_length() { throw bad_array_new_length(); }

void __throw_length_error(const char* message) { throw platform::Exception(message); }

void __throw_logic_error(const char* message) { throw platform::Exception(message); }

void __throw_out_of_range_fmt(const char* format, ...) {
  RangeErrorText message;
  std::va_list arguments;
  va_start(arguments, format);
  Format(message, format, arguments);
  va_end(arguments);
  throw platform::Exception(message.c_str());
}

}  // namespace std
// NOLINTEND(bugprone-reserved-identifier, cert-dcl58-cpp)
