/*
 * Turns the state the model predicts and the state read from the running program into the same
 * kind of text fields, so that a test can compare them and print where they part. A Shown of
 * either origin becomes a View through fields_of; same and differing then compare by position, and
 * side_by_side makes the report. The small text helpers fix the spelling of each value, since the
 * comparison is of strings. settle_saved comes before predicted where a save may or may not have
 * reached the file. Apart from clipboard_formats_of_lone_texts, which writes the clipboard, the
 * functions work on what they are given.
 */
#include "tests/e2e/model_view.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "app/resources/home_page.h"
#include "tests/support/clipboard_access.h"

namespace e2e {
namespace {

// The carriage return counts as a blank because settings_view splits at line feeds only, which
// leaves it at the end of a Windows line. Text of blanks alone gives an empty string, so the
// search from the end below always finds a character.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string format_name(UINT format) {
  switch (format) {
    case CF_TEXT:
      return "CF_TEXT";
    case CF_OEMTEXT:
      return "CF_OEMTEXT";
    case CF_UNICODETEXT:
      return "CF_UNICODETEXT";
    case CF_LOCALE:
      return "CF_LOCALE";
    default:
      break;
  }
  // Only registered formats have a name to fetch. For another predefined one the call returns 0
  // and the number stands in: CF_BITMAP shows as "2".
  char name[128] = {};
  if (GetClipboardFormatNameA(format, name, sizeof name) > 0) return name;
  return std::to_string(format);
}

// The clipboard's CF_TEXT for a text: for one placed as UTF-16, the system
// makes the 8-bit text in the ANSI code page, as it does for every reader.
std::string ansi_of(const std::wstring& text) {
  // WideCharToMultiByte takes a length of 0 as an error, so empty text is answered here.
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  // The first call only measured. As the length was passed explicitly, the size counts no
  // terminating null, and the string holds the text's bytes alone.
  std::string result(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), result.data(), size,
                      nullptr, nullptr);
  return result;
}

std::string quoted_bytes(const char* text) { return bytes_quoted(text); }

}  // namespace

View fields_of(const Shown& shown) {
  // Both sides of a comparison are built here, so a field has the same index in each. The
  // comparisons rely on that and never check the names.
  return {
      {"program", shown.program},
      {"text", shown.text},
      {"selection", shown.selection},
      {"focus", shown.focus},
      {"foreground", shown.foreground},
      {"top-most", shown.top_most},
      {"enabled", shown.enabled},
      {"error box", shown.error_box},
      {"menu", shown.menu},
      {"position", shown.position},
      {"second copy", shown.second_copy},
      {"hint", shown.hint},
      {"browser", shown.browser},
      {"clipboard", shown.clipboard},
      {"formats", shown.clipboard_formats},
      {"changes", shown.clipboard_changes},
      {"settings file", shown.settings_file},
      {"caught up", shown.caught_up},
      {"takes a click", shown.takes_click},
  };
}

bool same(const View& a, const View& b) {
  // With both ends given, views of different lengths are unequal instead of being read past the
  // end.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const Field& x, const Field& y) { return x.value == y.value; });
}

std::vector<std::string> differing(const View& model, const View& exe) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < model.size() && i < exe.size(); ++i) {
    if (model[i].value != exe[i].value) names.emplace_back(model[i].name);
  }
  return names;
}

// Every field with the model's value; a field that differs is marked, and
// the exe's value follows on the next line.
std::string side_by_side(const View& model, const View& exe) {
  std::string table;
  for (std::size_t i = 0; i < model.size() && i < exe.size(); ++i) {
    const bool differs = model[i].value != exe[i].value;
    std::string name = model[i].name;
    // The larger of the two sizes keeps resize from cutting a name longer than 14. Marker (4),
    // name (14) and a blank make 19 columns, the indent that puts the exe's value right under the
    // model's.
    name.resize(std::max<std::size_t>(name.size(), 14), ' ');
    table += std::string(differs ? "  * " : "    ") + name + " " + model[i].value +
             (differs ? "   (model)\n" + std::string(19, ' ') + exe[i].value + "   (exe)" : "") +
             "\n";
  }
  return table;
}

std::string yes_no(bool yes) { return yes ? "yes" : "no"; }

std::string selection_text(int start, int end) {
  return std::to_string(start) + ".." + std::to_string(end);
}

std::string position_text(int left, int top) {
  return std::to_string(left) + ", " + std::to_string(top);
}

std::string bytes_quoted(const std::string& text) {
  std::string result = "\"";
  for (char c : text) {
    // Where char is signed, a byte such as 0xE9 would be negative and print as a longer hex
    // number; as unsigned it gives \xE9, which fits the buffer.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 32 && u < 127) {
      result.push_back(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", u);
      result += escaped;
    }
  }
  return result + "\"";
}

std::string format_names(const std::vector<UINT>& formats) {
  std::string names;
  // The order of the formats is kept, so the same formats in another order count as a difference.
  for (UINT format : formats) names += (names.empty() ? "" : " ") + format_name(format);
  return names.empty() ? "(none)" : names;
}

// Reduces the file to what matters, on one line: "[A]", "; note" and "Left = 40" become "[A]
// Left=40". Comments, blank lines and blanks around the first equals sign make no difference, but
// the order of the lines does. An empty file gives an empty view, distinct from a missing one.
std::string settings_view(const std::optional<std::string>& text) {
  if (!text) return "(no file)";
  std::string view;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    line = trimmed(line);
    if (line.empty() || line.front() == ';') continue;
    const auto equals = line.find('=');
    if (line.front() != '[' && equals != std::string::npos) {
      line = trimmed(line.substr(0, equals)) + "=" + trimmed(line.substr(equals + 1));
    }
    view += (view.empty() ? "" : " ") + line;
  }
  return view;
}

const char* focus_name(Focus focus) {
  switch (focus) {
    case Focus::kEdit:
      return "locator box";
    case Focus::kButton:
      return "button";
    case Focus::kErrorBox:
      return "error box";
  }
  return "?";
}

std::string hint_text(const std::vector<std::wstring>& hints) {
  std::string text;
  for (const std::wstring& hint : hints) text += (text.empty() ? "" : ", then ") + quoted(hint);
  return text + "; the first after the pause, the last for its time";
}

// The address is the one the exe's version information gives as its home
// page.
std::string launches_text(int launches) {
  if (launches == 0) return "none";
  return std::to_string(launches) + " x " + WEXMOR_HOME_PAGE;
}

// Each list is read right after its own write, as the next write replaces the clipboard. A failed
// write leaves its member empty, which the test checks before it runs any sequence.
ClipboardFormats clipboard_formats_of_lone_texts() {
  ClipboardFormats formats;
  if (put_clipboard_text("8-bit")) formats.ansi = format_names(clipboard_formats());
  if (put_clipboard_unicode_text(L"UTF-16")) formats.unicode = format_names(clipboard_formats());
  return formats;
}

// Where the model allows two contents for the file, the one found decides which it goes on with.
// If the file matches neither, the model stays undecided and predicted names both.
void settle_saved(WindowModel& model, const std::optional<std::string>& file) {
  const WindowState& state = model.state();
  if (!state.or_saved) return;
  const std::string shown = settings_view(file);
  if (shown == settings_view(state.settings(*state.or_saved))) {
    model.settle_saved(true);
  } else if (shown == settings_view(state.settings())) {
    model.settle_saved(false);
  }
}

Shown predicted(const WindowModel& model, bool clicks, const ClipboardFormats& formats) {
  const WindowState& state = model.state();
  Shown shown;
  shown.program = state.running ? "running" : "ended";
  shown.clipboard = bytes_quoted(ansi_of(state.clipboard));
  shown.clipboard_formats =
      state.clipboard_text == ClipboardText::kAnsi ? formats.ansi : formats.unicode;
  shown.clipboard_changes = std::to_string(state.clipboard_changes);
  shown.settings_file = settings_view(state.settings());
  if (state.or_saved)
    shown.settings_file += ", or " + settings_view(state.settings(*state.or_saved));
  shown.browser = launches_text(state.launches);
  shown.hint = state.hints.empty() ? kNotAsked : hint_text(state.hints);
  // Without a window these fields have no value. The clipboard, settings file, hint and browser
  // fields set above are still compared after the program has ended.
  if (!state.running) {
    shown.text = shown.selection = shown.focus = shown.foreground = shown.top_most = shown.enabled =
        shown.error_box = shown.menu = shown.position = shown.second_copy = shown.caught_up =
            shown.takes_click = kNotAsked;
    return shown;
  }
  const bool box = state.box != Box::kNone;
  shown.text = quoted(state.text);
  // The anchor may lie after the caret: anchor 5 and caret 2 give "2..5".
  shown.selection =
      selection_text(std::min(state.anchor, state.caret), std::max(state.anchor, state.caret));
  // A thread whose window is not in front has no focus (under Wine).
  shown.focus = box || state.front == Front::kForm ? focus_name(state.focus) : "none";
  // While the box shows, the window is disabled and gives up its top-most
  // place, so that the box can't be hidden behind it.
  shown.foreground = box                                 ? "error box"
                     : state.front == Front::kSecondCopy ? "second copy"
                     : state.front == Front::kDesktop    ? "desktop"
                                                         : "form";
  shown.top_most = yes_no(!box);
  shown.enabled = yes_no(!box);
  // The box belongs to the application's own window, as the form does.
  shown.error_box = box ? quoted(model.box_message()) + " under " + quoted_bytes(kProgramTitle) +
                              ", owner: application window"
                        : "none";
  shown.menu = "none";
  shown.position = position_text(state.window.place.left, state.window.place.top);
  shown.second_copy =
      state.second ? position_text(state.second->place.left, state.second->place.top) : "none";
  shown.caught_up = kYes;
  // The same condition decides in the test whether the click is really made; if the two differed,
  // this field would fail at steps without a click.
  shown.takes_click = clicks && model.takes_clicks() ? kYes : kNotAsked;
  return shown;
}

}  // namespace e2e
