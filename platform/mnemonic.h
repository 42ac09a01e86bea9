#pragma once

#include <string_view>

namespace platform {

// The accelerator character of a caption: the character after the first "&"
// that is not itself a "&" ("&&" stands for one "&"), in upper case; 0 if the
// caption has none.
char MnemonicOf(std::string_view caption);

}  // namespace platform
