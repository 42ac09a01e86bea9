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

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstddef>
#include <iterator>
#include <new>
#include <string_view>

#include "runtime/logic_error.h"

namespace runtime {

namespace {

// How much of `text` fits in `room` bytes without cutting a UTF-8 character.
std::size_t Fitting(std::string_view text, std::size_t room) {
  if (text.size() <= room) return text.size();
  while (room > 0 && (static_cast<unsigned char>(text[room]) & 0xC0) == 0x80) --room;
  return room;
}

// A message put together in place, as the library's own helper does on the
// stack: its range-error messages use only "%s" and "%zu" (and "%%"), and
// are short, a function's name and two numbers.
class Message {
 public:
  void Append(std::string_view text) {
    const std::size_t count = Fitting(text, LogicError::kCapacity - 1 - length_);
    std::copy_n(text.begin(), count, text_ + length_);
    length_ += count;
    text_[length_] = '\0';
  }

  void AppendDecimal(std::size_t number) {
    char digits[24];
    const char* const end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    Append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }

  void AppendFormatted(const char* format, std::va_list arguments) {
    for (const char* c = format; *c != '\0'; ++c) {
      if (c[0] == '%' && c[1] == 's') {
        Append(va_arg(arguments, const char*));
        ++c;
      } else if (c[0] == '%' && c[1] == 'z' && c[2] == 'u') {
        AppendDecimal(va_arg(arguments, std::size_t));
        c += 2;
      } else if (c[0] == '%' && c[1] == '%') {
        Append("%");
        ++c;
      } else {
        Append(std::string_view(c, 1));
      }
    }
  }

  const char* c_str() const { return text_; }

 private:
  char text_[LogicError::kCapacity] = {};
  std::size_t length_ = 0;
};

}  // namespace

LogicError::LogicError(const char* message) noexcept : message_() {
  const std::string_view text(message);
  std::copy_n(text.begin(), Fitting(text, kCapacity - 1), message_);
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
  runtime::Message message;
  std::va_list arguments;
  va_start(arguments, format);
  message.AppendFormatted(format, arguments);
  va_end(arguments);
  throw runtime::LogicError(message.c_str());
}

}  // namespace std
// NOLINTEND(bugprone-reserved-identifier, cert-dcl58-cpp)
