#pragma once

#include <string>
#include <string_view>

namespace platform {

// Whether the error box adds a full stop to an error message: when it is not
// empty and its last character lies above "." in the character code. So
// "Cannot open clipboard" gains one, while a message that already ends in
// punctuation up to ".", a blank or a control character keeps its own ending.
bool NeedsFullStop(std::string_view message);

// The text the error box shows for an error message: the message, with the
// full stop it needs.
std::string ErrorBoxText(std::string_view message);

}  // namespace platform
