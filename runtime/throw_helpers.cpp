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
// one, the linker pulls the library's object in for it, and that object's
// copies of the helpers defined here collide with these: the link fails with
// "multiple definition of std::__throw_...". tests/runtime checks both that
// this happens and what the helpers throw.
//
// The errors that carry a message are thrown as runtime::LogicError with the
// library's own message; the standard exceptions that carry none are thrown
// as they are.

#include <cstdarg>
#include <cstddef>
#include <new>
#include <string_view>

#include "runtime/logic_error.h"

namespace runtime {

void LogicError::Append(std::string_view text) noexcept {
  std::size_t count = text.size();
  if (count > kCapacity - 1 - length_) {
    count = kCapacity - 1 - length_;
    while (count > 0 && (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80) --count;
  }
  for (std::size_t i = 0; i < count; ++i) message_[length_++] = text[i];
  message_[length_] = '\0';
}

void LogicError::AppendDecimal(std::size_t number) noexcept {
  char digits[24];
  std::size_t start = sizeof digits;
  do {
    digits[--start] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  Append(std::string_view(digits + start, sizeof digits - start));
}

LogicError LogicError::Formatted(const char* format, std::va_list arguments) noexcept {
  LogicError error;
  for (const char* c = format; *c != '\0'; ++c) {
    if (c[0] == '%' && c[1] == 's') {
      error.Append(va_arg(arguments, const char*));
      ++c;
    } else if (c[0] == '%' && c[1] == 'z' && c[2] == 'u') {
      error.AppendDecimal(va_arg(arguments, std::size_t));
      c += 2;
    } else {
      // "%%" is one "%".
      if (c[0] == '%' && c[1] == '%') ++c;
      error.Append(std::string_view(c, 1));
    }
  }
  return error;
}

}  // namespace runtime

// NOLINTBEGIN(bugprone-reserved-identifier, cert-dcl58-cpp): these replace
// the library's own definitions, under the library's names.
namespace std {

void __throw_bad_alloc() { throw bad_alloc(); }

void __throw_bad_array_new_length() { throw bad_array_new_length(); }

void __throw_length_error(const char* message) { throw runtime::LogicError(message); }

void __throw_logic_error(const char* message) { throw runtime::LogicError(message); }

void __throw_out_of_range_fmt(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  const runtime::LogicError error = runtime::LogicError::Formatted(format, arguments);
  va_end(arguments);
  throw error;
}

}  // namespace std
// NOLINTEND(bugprone-reserved-identifier, cert-dcl58-cpp)
