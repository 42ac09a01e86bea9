// The screens the model's window stands on, as the system reports them, and
// the README's rule for where a window opens from a stored place. Plain
// arithmetic: the model asks the program for nothing.
#pragma once

#include <vector>

namespace e2e {

// A window's outer top-left corner, as the settings file stores it.
struct Place {
  int left = 0;
  int top = 0;
  bool operator==(const Place&) const = default;
};

// A rectangle of screen pixels, right and bottom exclusive.
struct Area {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct Monitor {
  Area area;
  Area work;  // the area less the taskbar
};

// What the model knows of the session it runs in: the monitors (the main one
// first), the window's outer size and where its caption is, and whether a
// file made read-only refuses this user's writes (on Windows it refuses
// everyone's; Wine lets root write it all the same, and does not even report
// the attribute to root).
struct Desk {
  std::vector<Monitor> monitors;
  int width = 0;
  int height = 0;
  // The caption in the window's own coordinates, left of the close box (a
  // square as high as the caption at its right end): what the mouse drags
  // the window by.
  Area grip;
  bool read_only_refuses_writes = true;

  Area window_at(Place place) const;
  Area grip_at(Place place) const;
};

// Where a window stored at `stored` opens: there if the mouse can take hold
// of its caption (its whole height on one monitor's work area, along at
// least as much of its length as it is high); else on the nearest monitor,
// wholly in its work area, as close to `stored` as it fits.
Place place_in_view(Place stored, const Desk& desk);

// Whether all of the window at `place` lies on the main monitor, where the
// driver can point at any part of it (its pointer keeps to that monitor).
bool wholly_on_the_main_monitor(Place place, const Desk& desk);

// Places a user may move the window to, by kind: none of it on any monitor
// (as on a monitor unplugged since); at the main monitor's outer edges, with
// its caption in reach just so, or one pixel short of that, or a sliver of a
// few pixels; and well inside a monitor other than the main one. The first
// two keep to places whose nearest monitor is the main one, where the
// window's size is the one measured.
std::vector<Place> places_off_every_screen(const Desk& desk);
std::vector<Place> places_at_an_edge(const Desk& desk, bool in_reach);
std::vector<Place> places_on_other_monitors(const Desk& desk);

}  // namespace e2e
