#pragma once

#include <string_view>

namespace platform {

// The accelerator character of a caption: the character after the first "&"
// that is not itself a "&" ("&&" stands for one "&"), in upper case; 0 if the
// caption has none.
char MnemonicOf(std::string_view caption);

// Whether typing `key` (a character, UTF-16 as the system hands it over)
// runs the caption's accelerator: ASCII letters match in either case. A key
// beyond ASCII runs none, rather than being cut to a byte that might match.
bool IsAcceleratorOf(std::string_view caption, char32_t key);

}  // namespace platform
