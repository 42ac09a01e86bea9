#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text the error box shows for an error message: the message with a full
// stop added when it is not empty and its last character lies above "." in the
// character code. So "Cannot open clipboard" gains one, while a message that
// already ends in punctuation up to ".", a blank or a control character keeps
// its own ending.
std::string ErrorBoxText(std::string_view message);

}  // namespace platform
