/*
 * Finds a caption's accelerator and matches typed keys against it, folding both to upper case in
 * ASCII only.
 */
#include "platform/text/mnemonic.h"

namespace platform {

namespace {

char AsciiUpperCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

char MnemonicOf(std::string_view caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    const char next = caption[i + 1];
    if (next == '&') {
      ++i;  // a literal "&"
      continue;
    }
    return AsciiUpperCase(next);
  }
  return 0;
}

bool IsAcceleratorOf(std::string_view caption, char32_t key) {
  // A caption without an accelerator yields 0, which key 0 would match; and 0x146 cut to a byte
  // would pass for 'F' (0x46).
  if (key == 0 || key >= 0x80) return false;
  return MnemonicOf(caption) == AsciiUpperCase(static_cast<char>(key));
}

}  // namespace platform
