// Window texts, read as UTF-16, in plain strings for comparisons and failure
// messages. The texts the tests look at are ASCII.
#pragma once

#include <string>

namespace e2e {

// `text` with each character beyond ASCII shown as '?'.
inline std::string narrow(const std::wstring& text) {
  std::string result;
  for (wchar_t c : text) result.push_back(c < 128 ? static_cast<char>(c) : '?');
  return result;
}

}  // namespace e2e
