#pragma once

#include <cstdarg>
#include <cstddef>
#include <exception>
#include <string_view>

namespace runtime {

// What the throw helpers (throw_helpers.cpp) throw where libstdc++'s own
// would throw std::logic_error or one of its kin (std::length_error,
// std::out_of_range): the library's message, in an exception that brings
// none of the library's exception classes along. Those would bring the
// old copy-on-write string with them, which is what the helpers keep out.
// Code that catches std::exception catches it too.
//
// The message lives in the object itself, so that throwing it allocates
// nothing beyond the exception: a longer one is cut, at a character.
class LogicError : public std::exception {
 public:
  static constexpr std::size_t kCapacity = 256;

  explicit LogicError(const char* message) noexcept { Append(message); }

  // The message that `format` and the arguments give, as the library's
  // range errors give it: their formats use only "%s", "%zu" and "%%".
  static LogicError Formatted(const char* format, std::va_list arguments) noexcept;

  const char* what() const noexcept override { return message_; }

 private:
  LogicError() noexcept = default;

  void Append(std::string_view text) noexcept;
  void AppendDecimal(std::size_t number) noexcept;

  char message_[kCapacity] = {};
  std::size_t length_ = 0;
};

}  // namespace runtime
