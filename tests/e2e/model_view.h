// What a user sees of the window, its clipboard and its settings file, as
// the model predicts it and as the exe shows it: the same fields on both
// sides, each a text to compare and to print.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/window_model.h"

namespace e2e {

struct Shown {
  std::string program;  // running, or ended after the last close
  std::string text;
  std::string selection;
  std::string focus;
  std::string foreground;
  std::string top_most;
  std::string enabled;
  std::string error_box;
  std::string menu;
  std::string position;
  std::string second_copy;  // where a second copy's window is, if one runs
  std::string hint;         // what rests on the controls showed, and when
  std::string browser;      // the addresses the link handed to the browser
  std::string clipboard;
  std::string clipboard_formats;
  std::string clipboard_changes;
  std::string settings_file;
  // Whether the exe had handled all input when it was looked at, and, in the
  // sequences with clicks, whether its "Locator:" label then took one.
  std::string caught_up;
  std::string takes_click;
};

struct Field {
  const char* name;
  std::string value;
};
using View = std::vector<Field>;

View fields_of(const Shown& shown);
bool same(const View& a, const View& b);
std::vector<std::string> differing(const View& model, const View& exe);
std::string side_by_side(const View& model, const View& exe);

// The value texts that both sides use.
inline constexpr const char* kYes = "yes";
inline constexpr const char* kNotAsked = "-";
std::string yes_no(bool yes);
std::string selection_text(int start, int end);
std::string position_text(int left, int top);
std::string bytes_quoted(const std::string& text);
std::string format_names(const std::vector<UINT>& formats);
// A settings file's sections and keys, blanks around "=" and line ends
// aside: "[Wexmor] Left=100 Top=100".
std::string settings_view(const std::optional<std::string>& text);
const char* focus_name(Focus focus);
// The hints of a hover: the first after the pause, each next one when the
// pointer came to its control, the last hidden after its time.
std::string hint_text(const std::vector<std::wstring>& hints);
// What the browser was handed: that many launches of the home page.
std::string launches_text(int launches);

// The formats that the system lists for a text placed alone, 8-bit and
// UTF-16, as the driver finds them by placing one itself.
struct ClipboardFormats {
  std::string ansi;
  std::string unicode;
};
ClipboardFormats clipboard_formats_of_lone_texts();

// Where the model allows either of two files, the one `file` shows is the
// one from then on.
void settle_saved(WindowModel& model, const std::optional<std::string>& file);

// What the model says a user sees.
Shown predicted(const WindowModel& model, bool clicks, const ClipboardFormats& formats);

}  // namespace e2e
