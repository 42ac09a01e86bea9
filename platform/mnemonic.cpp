/*
 * Scans a caption from the left for its accelerator: "A&&B &c" gives 'C'.
 */
#include "platform/mnemonic.h"

namespace platform {

char MnemonicOf(std::string_view caption) {
  // Stopping one short keeps caption[i + 1] in range, so a trailing "&" is ignored.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    const char next = caption[i + 1];
    if (next == '&') {
      ++i;  // a literal "&"
      continue;
    }
    return (next >= 'a' && next <= 'z') ? static_cast<char>(next - 'a' + 'A') : next;
  }
  return 0;
}

}  // namespace platform
