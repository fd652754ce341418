/*
 * Adjusts a proposed top-left corner, each axis on its own, to stay on the work area or dock to
 * another window's edges.
 */
#include "mapwindow/Placement.h"

namespace {
constexpr int kDockBand = 40;
bool Within(int value, int edge) { return edge - kDockBand <= value && value <= edge + kDockBand; }
}  // namespace

Point ClampToWorkArea(Point p, int w, int h, const Rect& work_area) {
  if (p.x < 0) p.x = 0;
  if (p.y < 0) p.y = 0;
  // Checked after the left edge, so it wins: w = 900 with right = 800 gives x = -100.
  if (p.x + w > work_area.right) p.x = work_area.right - w;
  if (p.y + h > work_area.bottom) p.y = work_area.bottom - h;
  return p;
}

Point SnapToMapWindow(Point proposed, int w, int h, const Rect& m) {
  const Rect p{proposed.x, proposed.y, proposed.x + w, proposed.y + h};
  Point out = proposed;
  if (Within(p.left, m.right)) out.x = m.right;
  if (Within(p.right, m.left)) out.x = m.left - w;
  if (Within(p.top, m.bottom)) out.y = m.bottom;
  if (Within(p.bottom, m.top)) out.y = m.top - h;
  return out;
}
