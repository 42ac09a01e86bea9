#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Base of every error the platform raises. An exception that escapes an event
// handler is shown, message and all, in the application's error box; the
// program then carries on with its message loop.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform
