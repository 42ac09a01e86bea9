// What the throw helpers (runtime/throw_helpers.cpp) throw, each reached
// through the library code that calls it, or called as the library calls
// it: the type, and the numbers the message gives. The wording is the
// library's, and changes with it; only the helpers' own formatting, called
// directly, is held to its text.
//
// A plain program rather than a googletest one: googletest reaches helpers
// that the runtime does not define, and its link would fail, as it should.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/logic_error.h"

namespace {

struct Thrown {
  std::string type;
  std::vector<std::size_t> numbers;
  std::string message;
};

std::vector<std::size_t> NumbersIn(std::string_view text) {
  std::vector<std::size_t> numbers;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(text[i])) == 0) continue;
    std::size_t number = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0; ++i) {
      number = number * 10 + static_cast<std::size_t>(text[i] - '0');
    }
    numbers.push_back(number);
  }
  return numbers;
}

template <class Action>
Thrown ThrownBy(Action action) {
  try {
    action();
  } catch (const std::bad_array_new_length&) {
    return {"std::bad_array_new_length", {}, {}};
  } catch (const std::bad_alloc&) {
    return {"std::bad_alloc", {}, {}};
  } catch (const runtime::LogicError& error) {
    return {"runtime::LogicError", NumbersIn(error.what()), error.what()};
  } catch (const std::exception& error) {
    return {"another std::exception", NumbersIn(error.what()), error.what()};
  }
  return {"nothing", {}, {}};
}

std::string Text(const std::vector<std::size_t>& numbers) {
  std::string text = "{";
  for (const std::size_t number : numbers)
    text += (text.size() > 1 ? ", " : "") + std::to_string(number);
  return text + "}";
}

// Keeps the compiler from seeing the null pointer and the sizes, so that the
// library's checks happen at run time.
const char* volatile gNull = nullptr;
volatile std::size_t gHuge = SIZE_MAX;

// 254 bytes and a two-byte character: one byte more than the message holds,
// which keeps the bytes before the character.
const std::string kCut(254, 'a');
const std::string kLong = kCut + "\xC3\xA9";

struct Case {
  const char* what;
  Thrown thrown;
  const char* type;
  std::vector<std::size_t> numbers;
  const char* message;  // null: the library's own wording, any but empty
};

}  // namespace

int main() {
  const Case cases[] = {
      {"std::string::substr past the end",
       ThrownBy([] { (void)std::string("abc").substr(5); }),
       "runtime::LogicError",
       {5, 3},
       nullptr},
      {"std::string_view::substr past the end",
       ThrownBy([] { (void)std::string_view("abc").substr(4); }),
       "runtime::LogicError",
       {4, 3},
       nullptr},
      {"std::vector::at past the end",
       ThrownBy([] { (void)std::vector<int>(2).at(7); }),
       "runtime::LogicError",
       {7, 2},
       nullptr},
      {"std::string longer than max_size()",
       ThrownBy([] {
         std::string text("x");
         text.append(text.max_size(), 'y');
       }),
       "runtime::LogicError",
       {},
       nullptr},
      {"std::string from a null pointer",
       ThrownBy([] { (void)std::string(gNull); }),
       "runtime::LogicError",
       {},
       nullptr},
      {"more chars than memory has",
       ThrownBy([] { (void)std::allocator<char>().allocate(gHuge); }),
       "std::bad_alloc",
       {},
       ""},
      {"more wchar_ts than size_t can count",
       ThrownBy([] { (void)std::allocator<wchar_t>().allocate(gHuge / 2 + 1); }),
       "std::bad_array_new_length",
       {},
       ""},
      {"a range error's %s, %zu and %%",
       ThrownBy([] {
         std::__throw_out_of_range_fmt("%s: %zu%% of %zu", "f", std::size_t{5}, std::size_t{7});
       }),
       "runtime::LogicError",
       {5, 7},
       "f: 5% of 7"},
      {"a message longer than the exception holds, cut before a character",
       ThrownBy([] { std::__throw_logic_error(kLong.c_str()); }),
       "runtime::LogicError",
       {},
       kCut.c_str()},
      {"a formatted one, cut so too",
       ThrownBy([] { std::__throw_out_of_range_fmt("%s", kLong.c_str()); }),
       "runtime::LogicError",
       {},
       kCut.c_str()},
  };
  int failures = 0;
  for (const Case& c : cases) {
    const bool messageRight =
        c.message == nullptr ? !c.thrown.message.empty() : c.thrown.message == c.message;
    if (c.thrown.type != c.type || c.thrown.numbers != c.numbers || !messageRight) {
      std::printf("FAIL: %s threw %s with the numbers %s (\"%s\"), expected %s with %s%s%s\n",
                  c.what, c.thrown.type.c_str(), Text(c.thrown.numbers).c_str(),
                  c.thrown.message.c_str(), c.type, Text(c.numbers).c_str(),
                  c.message != nullptr ? ", message " : "", c.message != nullptr ? c.message : "");
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
