/*
 * Completes error messages by looking at their last byte alone.
 */
#include "platform/text/error_text.h"

namespace platform {

bool NeedsFullStop(std::string_view message) {
  // Unsigned, so that bytes from 0x80 up count as above ".".
  return !message.empty() && static_cast<unsigned char>(message.back()) > '.';
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (NeedsFullStop(message)) text += '.';
  return text;
}

}  // namespace platform
