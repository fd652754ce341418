#pragma once

#include <optional>
#include <vector>

#include "geometry/Geometry.h"

// The two rules that keep the map and mob windows reachable.

// Keeps a window of size w x h on the work area: left and top no less than `origin` (the
// screen's origin, not the work area's), then right and bottom edges inside the work area, which
// win; but a window taller than the work area keeps its top at `origin`, so its title bar stays
// on the screen.
Point ClampToWorkArea(Point proposed, int w, int h, const Rect& work_area, Point origin = {});

// The monitor holding the largest part of `window`; the first of `screens` (the primary one)
// when it touches none, or on a tie. `screens` is not empty.
const ScreenArea& ScreenHolding(const Rect& window, const std::vector<ScreenArea>& screens);

// The work-area rule on a desktop of one or more monitors: a w x h window proposed at `proposed`
// is kept on the monitor holding most of it, so each monitor keeps the windows put on it.
Point KeepOnScreen(Point proposed, int w, int h, const std::vector<ScreenArea>& screens);

// The work-area rule for a window docked to another: it may reach across the border between
// monitors that lie side by side (or one above the other), so it stays docked where the window it
// belongs to stands near the border. It is kept within the monitors it touches, when those form
// one rectangle, with the lowest of their bottom work-area edges; otherwise as KeepOnScreen.
Point KeepOnMonitors(Point proposed, int w, int h, const std::vector<ScreenArea>& screens);

// A window's size as saved, w x h for a window at `at`, made fit for the monitor holding it: an
// extent of 0 or below (a damaged file) becomes its default, one larger than that monitor's work
// area becomes the work area's, so the placement rules can keep the whole window, title bar
// first, on the screen. Any other size is kept as it is.
Size SavedSizeOnScreen(Point at, Size saved, Size fallback, const std::vector<ScreenArea>& screens);

// The client size of a window fitted to a picture of `picture`'s size at client width `client_w`
// (FitClientHeight, with `bar` below the picture), made to fit `work_area` with the frame's width
// and height (`frame`): where the window would be taller than the work area, the width gives way
// to the widest one, down to `min_client_w`, whose fitted height fits. A picture too tall even
// then keeps that width and gets the work area's height, out of proportion. The width never
// grows.
Size FitClientToWorkArea(Size picture, int client_w, int bar, Size frame, const Rect& work_area,
                         int min_client_w);

// Docks a w x h window to the map window's edges when an edge comes within 40 px of them; each
// of the four tests looks at the position as proposed, one axis each.
Point SnapToMapWindow(Point proposed, int w, int h, const Rect& map_window);

// The mob data window's rule beside the map window at `map_window`: a w x h window proposed at
// `proposed` is docked to the map window's edges (SnapToMapWindow), then kept on the work area.
// Docked, it may reach across the border between monitors (KeepOnMonitors): held to one monitor
// it would be pulled back under a map window standing near the border. Undocked it stays on the
// monitor holding most of it (KeepOnScreen).
Point DockBesideMapWindow(Point proposed, int w, int h, const Rect& map_window,
                          const std::vector<ScreenArea>& screens);

// The map window's last resort for a saved place: `window`, whose top-left is judged with the
// extent `extent`, still reaching past the bottom or right edge of the monitor holding `window`
// (the whole monitor, not its work area), goes back to the desktop's origin, which it returns;
// none where it may stay.
std::optional<Point> BackToOrigin(const Rect& window, Size extent,
                                  const std::vector<ScreenArea>& screens);
