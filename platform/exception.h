#pragma once

#include <exception>
#include <string>
#include <utility>

namespace platform {

// Base of every error the platform raises. An exception that escapes an event
// handler is shown, message and all, in the application's error box; the
// program then carries on with its message loop.
//
// It derives from std::exception and keeps its own message rather than
// deriving from std::runtime_error: in a static link, std::runtime_error
// brings libstdc++'s second, copy-on-write string implementation with it.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}

  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace platform
