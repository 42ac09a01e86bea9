/*
 * Works out where the program's window can stand on a set of monitors, the first of which counts
 * as the main one. A Place is the window's top left corner, to which the desk adds the window's
 * size or the grip's offsets. place_in_view() keeps a stored place whose grip is in reach and
 * otherwise moves the window into a work area. The places_ functions filter fixed candidates
 * against the desk, so they may return fewer than they try, or none.
 */
#include "tests/e2e/model_desk.h"

#include <algorithm>
#include <cstdint>

namespace e2e {
namespace {

// Right and bottom are exclusive: a window whose left equals a monitor's right only touches it and
// isn't shown there.
bool intersect(const Area& a, const Area& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool within(const Area& inner, const Area& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The square of the gap between two rectangles that don't meet.
std::int64_t gap(const Area& a, const Area& b) {
  // Where the spans overlap or touch, neither difference is positive and 0 wins. Gaps of 30 across
  // and 40 down give 2500.
  const std::int64_t dx = std::max({0, b.left - a.right, a.left - b.right});
  const std::int64_t dy = std::max({0, b.top - a.bottom, a.top - b.bottom});
  return dx * dx + dy * dy;
}

// The monitor nearest to `area`, and whether no other is as near.
const Monitor& nearest(const Area& area, const Desk& desk, bool* alone = nullptr) {
  const Monitor* best = &desk.monitors.front();
  bool unique = true;
  for (const Monitor& monitor : desk.monitors) {
    if (&monitor == best) continue;
    const std::int64_t distance = gap(area, monitor.area);
    const std::int64_t best_distance = gap(area, best->area);
    if (distance < best_distance) {
      best = &monitor;
      // A nearer monitor cancels earlier ties: distances 9, 9 and 4 end with the third, alone.
      unique = true;
    } else if (distance == best_distance) {
      unique = false;
    }
  }
  if (alone != nullptr) *alone = unique;
  return *best;
}

int monitors_showing(const Area& area, const Desk& desk) {
  return static_cast<int>(std::count_if(desk.monitors.begin(), desk.monitors.end(),
                                        [&](const Monitor& m) { return intersect(area, m.area); }));
}

// The start nearest to `start` at which `length` pixels lie between `low`
// and `high`; at `low` if they don't fit.
int fit(int start, int length, int low, int high) {
  // Between 0 and 1000, a length of 225 at 900 moves to 775. A length of 1200 would start at -200,
  // and the outer max brings it to 0.
  return std::max(low, std::min(start, high - length));
}

}  // namespace

Area Desk::window_at(Place place) const {
  return {place.left, place.top, place.left + width, place.top + height};
}

Area Desk::grip_at(Place place) const {
  return {place.left + grip.left, place.top + grip.top, place.left + grip.right,
          place.top + grip.bottom};
}

namespace {

bool in_reach(Place place, const Desk& desk) {
  const Area grip = desk.grip_at(place);
  const int caption = grip.bottom - grip.top;
  return std::any_of(desk.monitors.begin(), desk.monitors.end(), [&](const Monitor& m) {
    // One monitor must show the grip's full height and at least as much of its width as it is
    // high; pieces on two monitors don't add up. Beside the work area `shown` is negative, which
    // fails.
    const int shown = std::min(grip.right, m.work.right) - std::max(grip.left, m.work.left);
    return grip.top >= m.work.top && grip.bottom <= m.work.bottom && shown >= caption;
  });
}

}  // namespace

Place place_in_view(Place stored, const Desk& desk) {
  // The empty check must stay ahead of nearest(), which reads the first monitor.
  if (desk.monitors.empty() || in_reach(stored, desk)) return stored;
  const Area window = desk.window_at(stored);
  const Area& work = nearest(window, desk).work;
  return {fit(stored.left, desk.width, work.left, work.right),
          fit(stored.top, desk.height, work.top, work.bottom)};
}

bool wholly_on_the_main_monitor(Place place, const Desk& desk) {
  return !desk.monitors.empty() && within(desk.window_at(place), desk.monitors.front().area);
}

std::vector<Place> places_off_every_screen(const Desk& desk) {
  std::vector<Place> places;
  if (desk.monitors.empty()) return places;
  const Area& main = desk.monitors.front().area;
  const int across = main.left + 40;
  const int down = main.top + 40;
  const Place candidates[] = {
      {main.right, down},
      {main.right + 500, main.bottom - 200},
      {across, main.bottom},
      {main.right - 300, main.bottom + 400},
      {main.left - desk.width, down},
      {across, main.top - desk.height},
      {5000, 5000},
      {-5000, -5000},
      {-5000, down},
      {across, 5000},
  };
  for (const Place& place : candidates) {
    const Area window = desk.window_at(place);
    bool alone = false;
    // A tie for nearest is dropped too, so the monitor expected doesn't hang on the list's order.
    // The addresses can be compared because nearest() returns an element of the list.
    if (monitors_showing(window, desk) == 0 &&
        &nearest(window, desk, &alone) == &desk.monitors.front() && alone) {
      places.push_back(place);
    }
  }
  return places;
}

std::vector<Place> places_at_an_edge(const Desk& desk, bool in_reach_there) {
  std::vector<Place> places;
  if (desk.monitors.empty()) return places;
  const Area& main = desk.monitors.front().area;
  const Area& work = desk.monitors.front().work;
  const Area& grip = desk.grip;
  const int caption = grip.bottom - grip.top;
  // Against each edge: the caption just in reach, one pixel less, a sliver.
  const int short_by = in_reach_there ? 0 : 1;
  // With work.right 1000, grip.left 4 and a caption 20 high, the first left is 976: the grip
  // starts at 980 and shows 20 pixels, just enough. With short_by 1 it shows 19.
  std::vector<Place> candidates{
      {work.right - grip.left - caption + short_by, main.top + 60},
      {work.left - grip.right + caption - short_by, main.top + 120},
      {main.left + 60, work.bottom - grip.bottom + short_by},
      {main.left + 120, work.top - grip.top - short_by},
  };
  if (!in_reach_there) {
    for (const int shown : {1, 3, 6}) {
      candidates.push_back({main.right - shown, main.top + 90});
      candidates.push_back({main.left + 90, main.bottom - shown});
      candidates.push_back({main.left - desk.width + shown, main.top + 150});
      candidates.push_back({main.left + 150, main.top - desk.height + shown});
    }
  }
  for (const Place& place : candidates) {
    const Area window = desk.window_at(place);
    // A monitor beyond the edge may show the rest of the window, which makes two and drops the
    // place.
    if (monitors_showing(window, desk) == 1 && intersect(window, main) &&
        in_reach(place, desk) == in_reach_there) {
      places.push_back(place);
    }
  }
  return places;
}

std::vector<Place> places_on_other_monitors(const Desk& desk) {
  std::vector<Place> places;
  // Starts past the main monitor; with one monitor or none the loop doesn't run.
  for (std::size_t i = 1; i < desk.monitors.size(); ++i) {
    const Area& work = desk.monitors[i].work;
    for (const Place& place :
         {Place{work.left + 40, work.top + 40}, Place{work.left + 200, work.top + 140}}) {
      if (within(desk.window_at(place), work)) places.push_back(place);
    }
  }
  return places;
}

}  // namespace e2e
