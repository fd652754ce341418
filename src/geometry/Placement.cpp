/*
 * Turns a proposed or saved window position or size into one the user can still reach. Apart from
 * the docking and fitting arithmetic, the functions first pick a monitor by shared area (Overlap,
 * ScreenHolding) and then clamp to it (ClampToWorkArea). Docking runs before clamping, so the
 * clamp has the last word and can pull a docked window off its edge. Nothing is stored between
 * calls: the monitors come in as arguments, and at least one is required.
 */
#include "geometry/Placement.h"

#include <algorithm>

#include "geometry/PictureFit.h"

namespace {
constexpr int kDockBand = 40;
// Inclusive at both ends: an edge at 500 accepts 460 to 540.
bool Within(int value, int edge) { return edge - kDockBand <= value && value <= edge + kDockBand; }
// The area two rectangles share, in square pixels (wide enough for any desktop).
long long Overlap(const Rect& a, const Rect& b) {
  const long long w = static_cast<long long>(std::min(a.right, b.right)) - std::max(a.left, b.left);
  const long long h = static_cast<long long>(std::min(a.bottom, b.bottom)) - std::max(a.top, b.top);
  // Both extents are tested, since two negative ones (rectangles apart on both axes) would
  // multiply to a positive area.
  return w > 0 && h > 0 ? w * h : 0;
}
}  // namespace

Point ClampToWorkArea(Point p, int w, int h, const Rect& work_area, Point origin) {
  if (p.x < origin.x) p.x = origin.x;
  if (p.y < origin.y) p.y = origin.y;
  // The right edge wins over the left: 2000 px wide on a work area ending at 1920 gives x = -80.
  // Only y is put back afterwards.
  if (p.x + w > work_area.right) p.x = work_area.right - w;
  if (p.y + h > work_area.bottom) p.y = work_area.bottom - h;
  // Past the top, the title bar could not be reached to move the window back.
  if (p.y < origin.y) p.y = origin.y;
  return p;
}

Size FitClientToWorkArea(Size picture, int client_w, int bar, Size frame, const Rect& work_area,
                         int min_client_w) {
  const int room = work_area.bottom - work_area.top - frame.height;
  const auto fitted = [&](int w) { return FitClientHeight(picture.width, picture.height, w, bar); };
  if (fitted(client_w) <= room) return {client_w, fitted(client_w)};
  // Taking the smaller of the two keeps a window already narrower than the minimum from being
  // widened.
  const int least = std::min(min_client_w, client_w);
  if (fitted(least) > room) return {least, std::max(room, 1)};
  // The widest width whose height fits: fitted(lo) fits, fitted(hi + 1) does not.
  int lo = least;
  int hi = client_w - 1;
  while (lo < hi) {
    // Rounds up so that the search ends: with lo 4 and hi 5, a mid of 4 that fits would leave lo
    // unchanged forever. The search relies on the height not falling as the width grows.
    const int mid = lo + (hi - lo + 1) / 2;
    if (fitted(mid) <= room)
      lo = mid;
    else
      hi = mid - 1;
  }
  return {lo, fitted(lo)};
}

Size SavedSizeOnScreen(Point at, Size saved, Size fallback,
                       const std::vector<ScreenArea>& screens) {
  // Defaults go in before the monitor is chosen, because an empty rectangle overlaps none and
  // would select the first one.
  if (saved.width <= 0) saved.width = fallback.width;
  if (saved.height <= 0) saved.height = fallback.height;
  // Wide enough: a saved place far out with a huge size must not overflow.
  const auto edge = [](int from, int extent) {
    return static_cast<int>(
        std::clamp(static_cast<long long>(from) + extent, -(1LL << 30), 1LL << 30));
  };
  const Rect window{at.x, at.y, edge(at.x, saved.width), edge(at.y, saved.height)};
  const Rect& area = ScreenHolding(window, screens).work_area;
  saved.width = std::min(saved.width, area.right - area.left);
  saved.height = std::min(saved.height, area.bottom - area.top);
  return saved;
}

Point SnapToMapWindow(Point proposed, int w, int h, const Rect& m) {
  // Both tests on an axis read this copy, not `out`, so a first snap can't trigger a second; if
  // both match, the later one wins.
  const Rect p{proposed.x, proposed.y, proposed.x + w, proposed.y + h};
  Point out = proposed;
  if (Within(p.left, m.right)) out.x = m.right;
  if (Within(p.right, m.left)) out.x = m.left - w;
  if (Within(p.top, m.bottom)) out.y = m.bottom;
  if (Within(p.bottom, m.top)) out.y = m.top - h;
  return out;
}

const ScreenArea& ScreenHolding(const Rect& window, const std::vector<ScreenArea>& screens) {
  const ScreenArea* best = &screens.front();
  long long most = Overlap(window, best->screen);
  for (const ScreenArea& s : screens) {
    const long long area = Overlap(window, s.screen);
    // Strictly greater, so a tie keeps the earlier monitor. The result refers into `screens` and
    // lives only as long as that vector.
    if (area > most) {
      most = area;
      best = &s;
    }
  }
  return *best;
}

Point KeepOnScreen(Point proposed, int w, int h, const std::vector<ScreenArea>& screens) {
  const Rect window{proposed.x, proposed.y, proposed.x + w, proposed.y + h};
  const ScreenArea& on = ScreenHolding(window, screens);
  return ClampToWorkArea(proposed, w, h, on.work_area, {on.screen.left, on.screen.top});
}

Point KeepOnMonitors(Point proposed, int w, int h, const std::vector<ScreenArea>& screens) {
  const Rect window{proposed.x, proposed.y, proposed.x + w, proposed.y + h};
  std::vector<const ScreenArea*> touched;
  for (const ScreenArea& s : screens) {
    if (Overlap(window, s.screen) > 0) touched.push_back(&s);
  }
  if (touched.size() < 2) return KeepOnScreen(proposed, w, h, screens);
  Rect bounds = touched.front()->screen;
  Rect work = touched.front()->work_area;
  long long covered = 0;
  for (const ScreenArea* s : touched) {
    bounds = {std::min(bounds.left, s->screen.left), std::min(bounds.top, s->screen.top),
              std::max(bounds.right, s->screen.right), std::max(bounds.bottom, s->screen.bottom)};
    // Only right and bottom are merged; the clamp never reads the work area's left and top.
    work.right = std::max(work.right, s->work_area.right);
    work.bottom = std::min(work.bottom, s->work_area.bottom);
    // A rectangle's overlap with itself is its area. Monitors of 1920 x 1080 and 1280 x 1024 side
    // by side cover 3,384,320 of 3,456,000 square pixels, so the window is held to one monitor.
    covered += Overlap(s->screen, s->screen);
  }
  // Monitors of different heights or with a gap leave parts of their bounds uncovered.
  if (covered != Overlap(bounds, bounds)) return KeepOnScreen(proposed, w, h, screens);
  return ClampToWorkArea(proposed, w, h, work, {bounds.left, bounds.top});
}

Point DockBesideMapWindow(Point proposed, int w, int h, const Rect& map,
                          const std::vector<ScreenArea>& screens) {
  const Point p = SnapToMapWindow(proposed, w, h, map);
  // Exact equality suffices, as snapping assigns these very values.
  const bool docked =
      p.x == map.right || p.x + w == map.left || p.y == map.bottom || p.y + h == map.top;
  return docked ? KeepOnMonitors(p, w, h, screens) : KeepOnScreen(p, w, h, screens);
}

std::optional<Point> BackToOrigin(const Rect& window, Size extent,
                                  const std::vector<ScreenArea>& screens) {
  const Rect screen = ScreenHolding(window, screens).screen;
  // Touching the edge exactly is allowed: on a screen ending at 1080, top 700 with height 380
  // stays and 381 goes back.
  if (window.top + extent.height > screen.bottom || window.left + extent.width > screen.right)
    return Point{0, 0};
  return std::nullopt;
}
