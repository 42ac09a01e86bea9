#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace platform {

// A text put together in a buffer of its own, without allocating: for error
// messages, where an allocation would be one more way to fail. What does not
// fit is cut, never in the middle of a UTF-8 character, and the text always
// ends in a zero.
template <std::size_t Capacity>
class StackText {
  static_assert(Capacity > 0);

 public:
  StackText() { text_[0] = '\0'; }
  StackText(const StackText&) = delete;
  StackText& operator=(const StackText&) = delete;

  void Append(std::string_view text) {
    std::size_t count = std::min(text.size(), Capacity - 1 - length_);
    if (count < text.size()) {
      while (count > 0 && (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80) --count;
    }
    std::copy_n(text.begin(), count, text_ + length_);
    length_ += count;
    text_[length_] = '\0';
  }

  void AppendDecimal(std::size_t number) {
    char digits[24];
    const char* const end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    Append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }

  const char* c_str() const { return text_; }

 private:
  char text_[Capacity];
  std::size_t length_ = 0;
};

}  // namespace platform
