/*
 * Measures the form of a running program and prints a layout as one line of text, which lets a
 * failed comparison show both layouts.
 */
#include "tests/e2e/layouts.h"

#include <iterator>

#include "tests/support/window_query.h"

namespace e2e {

Layout layout_of(const RunningWexmor& app) {
  const RECT client = client_rect(app.form());
  Layout layout{width(client), height(client), {}};
  // The order must match that of the kLayoutAt tables: the defaulted comparison goes element by
  // element, and the same controls in another order would differ.
  constexpr int kIds[] = {kLocatorLabelId, kLocatorEditId, kClipboardButtonId, kLinkLabelId};
  for (std::size_t i = 0; i < std::size(kIds); ++i) {
    const RECT rect = rect_in_parent(app.control(kIds[i]));
    layout.controls[i] = {kIds[i], rect.left, rect.top, width(rect), height(rect)};
  }
  return layout;
}

std::ostream& operator<<(std::ostream& out, const Layout& layout) {
  out << "client " << layout.clientWidth << "x" << layout.clientHeight;
  for (const ControlPlace& place : layout.controls) {
    out << "; control " << place.id << " at " << place.left << "," << place.top << " "
        << place.width << "x" << place.height;
  }
  return out;
}

}  // namespace e2e
