#pragma once

#include <cstddef>
#include <exception>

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

  explicit LogicError(const char* message) noexcept;

  const char* what() const noexcept override { return message_; }

 private:
  char message_[kCapacity];
};

}  // namespace runtime
