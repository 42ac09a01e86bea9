// The form's layout as the user sees it: its client area's size and each
// control's place and size in it, at each DPI the tests run at. The numbers
// are those of the tests' Wine prefixes, with Wine's own fonts.
#pragma once

#include <ostream>

#include "tests/e2e/running_wexmor.h"

namespace e2e {

struct ControlPlace {
  int id;
  int left, top, width, height;
  bool operator==(const ControlPlace&) const = default;
};

struct Layout {
  int clientWidth, clientHeight;
  ControlPlace controls[4];
  bool operator==(const Layout&) const = default;
};

// At 96 dpi, where "MS Sans Serif" is 13 pixels high, every control is where
// it was designed and "&Locator:" fits its 39 pixels, but "Tolvane" is 39
// pixels wide, not the 30 designed: the window is 225 pixels wide instead of
// 216, keeping the link's margin of 2. At 120 dpi the font is 16 pixels high
// and places and sizes are 16/13 of the design; at 144 dpi it is 20 pixels
// high, and they are 20/13 of it, the two captions as wide as they are in
// that font, the margin 3. At 192 dpi Wine's MS Sans Serif has no size
// larger than at 144, and the window is as large as there.
inline constexpr Layout kLayoutAt96 = {225,
                                       23,
                                       {{kLocatorLabelId, 5, 4, 39, 13},
                                        {kLocatorEditId, 48, 1, 65, 21},
                                        {kClipboardButtonId, 120, 1, 57, 21},
                                        {kLinkLabelId, 184, 0, 39, 13}}};
inline constexpr Layout kLayoutAt120 = {278,
                                        28,
                                        {{kLocatorLabelId, 6, 5, 48, 16},
                                         {kLocatorEditId, 59, 1, 80, 26},
                                         {kClipboardButtonId, 148, 1, 70, 26},
                                         {kLinkLabelId, 226, 0, 50, 16}}};
inline constexpr Layout kLayoutAt144 = {341,
                                        35,
                                        {{kLocatorLabelId, 8, 6, 58, 20},
                                         {kLocatorEditId, 74, 2, 100, 32},
                                         {kClipboardButtonId, 185, 2, 88, 32},
                                         {kLinkLabelId, 283, 0, 55, 20}}};
inline constexpr Layout kLayoutAt192 = kLayoutAt144;

// The layout of the program's form as it is now.
Layout layout_of(const RunningWexmor& app);

std::ostream& operator<<(std::ostream& out, const Layout& layout);

}  // namespace e2e
