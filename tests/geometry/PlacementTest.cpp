#include <gtest/gtest.h>

#include "geometry/Placement.h"

TEST(ClampToWorkArea, Examples) {
  struct Case {
    const char* what;
    Point proposed;
    int w, h;
    Rect work;
    Point expected;
  };
  const Case cases[] = {
      {"off the left and bottom", {-30, 900}, 344, 417, {0, 0, 1920, 1040}, {0, 623}},
      {"wider than the work area", {10, 0}, 2000, 417, {0, 0, 1920, 1040}, {-80, 0}},
      {"task bar on top: 0 stays", {0, 0}, 300, 300, {0, 40, 1920, 1080}, {0, 0}},
      {"task bar on top: -5 goes to 0", {0, -5}, 300, 300, {0, 40, 1920, 1080}, {0, 0}},
      {"screen fallback", {900, 700}, 200, 100, {0, 0, 1024, 768}, {824, 668}},
      // Taller than the work area: the bottom edge would put the title bar above the screen.
      {"taller: the top holds", {10, 0}, 300, 1200, {0, 0, 1920, 1040}, {10, 0}},
      {"taller, task bar on top: the screen's top",
       {10, 500},
       300,
       1100,
       {0, 40, 1920, 1080},
       {10, 0}},
      {"wider and taller (a start after a widened tall map)",
       {0, -759},
       1808,
       1834,
       {0, 0, 1280, 1024},
       {-528, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, ClampToWorkArea(c.proposed, c.w, c.h, c.work));
  }
}

// Each axis snaps by itself within 40 pixels: x 440 is 40 from the map's right edge and docks at
// 400, 441 stays. Docking left aims at 100 - 770 = -670, which the clamp turns into 0, so the
// clamp has to come second. Equal edges do not attract: x 120 stays although the map starts at
// 100.
TEST(SnapToMapWindow, ThenClamp) {
  const Rect work{0, 0, 1920, 1040};
  struct Case {
    const char* what;
    Rect map;
    Point proposed;
    Point expected;
  };
  const Case cases[] = {
      {"lower right corner", {100, 100, 400, 500}, {430, 520}, {400, 500}},
      {"edge of the band", {100, 100, 400, 500}, {440, 300}, {400, 300}},
      {"just outside the band", {100, 100, 400, 500}, {441, 300}, {441, 300}},
      {"far below still docks sideways", {100, 100, 400, 500}, {405, 800}, {400, 800}},
      {"left dock pulled back by the clamp", {100, 100, 400, 500}, {-700, 50}, {0, 50}},
      {"docks above", {100, 400, 400, 800}, {120, 190}, {120, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Point snapped = SnapToMapWindow(c.proposed, 770, 200, c.map);
    EXPECT_EQ(c.expected, ClampToWorkArea(snapped, 770, 200, work));
  }
}

// The monitor holding the larger part decides. At x 1100 the 300-pixel window has 180 pixels on
// the primary and goes to 1280 - 300 = 980; at x 1200 it has only 80 there and goes to the second
// monitor's left edge, 1280.
TEST(KeepOnScreen, EachMonitorKeepsItsWindows) {
  // Two monitors side by side, the primary one on the left with a panel at its bottom; a third
  // to the left of the primary one, at negative coordinates.
  const std::vector<ScreenArea> screens = {
      {{0, 0, 1280, 1024}, {0, 0, 1280, 984}},
      {{1280, 0, 2560, 1024}, {1280, 0, 2560, 1024}},
      {{-1024, 0, 0, 768}, {-1024, 0, 0, 768}},
  };
  struct Case {
    const char* what;
    Point proposed;
    Point expected;
  };
  const Case cases[] = {
      {"on the second monitor: stays", {1500, 100}, {1500, 100}},
      {"past the second monitor's right edge", {2400, 100}, {2260, 100}},
      {"mostly on the primary: its right edge holds", {1100, 100}, {980, 100}},
      {"mostly on the second: its left edge holds", {1200, 100}, {1280, 100}},
      {"the primary's work area below", {100, 900}, {100, 584}},
      {"the second monitor has no panel", {1400, 900}, {1400, 624}},
      {"on the left monitor, at negative x: stays", {-900, 100}, {-900, 100}},
      {"on no monitor: the primary's rule", {5000, -300}, {980, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, KeepOnScreen(c.proposed, 300, 400, screens));
  }
}

// The work area starts at y 40, yet y 0 stays and -5 goes to 0; the bottom limit does come from
// the work area, 1040 - 417 = 623.
TEST(KeepOnScreen, OneMonitorIsTheWorkAreaRule) {
  const std::vector<ScreenArea> one = {{{0, 0, 1920, 1080}, {0, 40, 1920, 1040}}};
  struct Case {
    Point proposed;
    Point expected;
  };
  const Case cases[] = {
      {{-30, 900}, {0, 623}}, {{10, 0}, {10, 0}}, {{0, -5}, {0, 0}}, {{5000, 5000}, {1576, 623}}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, KeepOnScreen(c.proposed, 344, 417, one));
  }
}

TEST(KeepOnMonitors, DockedWindowMayReachAcrossTheBorder) {
  // Two 1920 x 1080 monitors side by side, a panel at the primary's bottom; a third, lower one
  // below the second.
  const std::vector<ScreenArea> row = {
      {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
      {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1080}},
  };
  const std::vector<ScreenArea> uneven = {
      {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
      {{1920, 0, 3840, 900}, {1920, 0, 3840, 900}},
  };
  // The screens are held by reference, so both lists must outlive the cases.
  struct Case {
    const char* what;
    const std::vector<ScreenArea>& screens;
    Point proposed;
    Point expected;
  };
  // A window 1200 wide at x 1300 ends at 2500 and crosses the border at 1920. Between monitors of
  // unequal height it must go to one of them: 620 pixels lie on the left and 580 on the right, so
  // it moves to 1920 - 1200 = 720.
  const Case cases[] = {
      {"across the border: stays", row, {1300, 100}, {1300, 100}},
      {"past the right monitor's far edge", row, {3000, 100}, {2640, 100}},
      {"the lower of the two bottoms holds", row, {1300, 1000}, {1300, 840}},
      {"on one monitor: that monitor's rule", row, {100, 1000}, {100, 840}},
      {"monitors of different heights: the rule of one", uneven, {1300, 100}, {720, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, KeepOnMonitors(c.proposed, 1200, 200, c.screens));
  }
}

// Sizes from a damaged or foreign settings file: nothing at or below 0, nothing beyond the work
// area of the monitor the window stands on; every other size as saved.
TEST(SavedSizeOnScreen, DamagedAndOversizedSizes) {
  // 1920 x 1080 with a 40 px panel at the bottom, and a 1280 x 1024 monitor to its right.
  const std::vector<ScreenArea> screens = {
      {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
      {{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}},
  };
  const Size fallback{500, 200};
  struct Case {
    const char* what;
    Point at;
    Size saved;
    Size expected;
  };
  // Too large a size is cut in each direction by itself: 500 x 1300 keeps its width. In the last
  // case position plus size exceeds a 32-bit int, so the far edge cannot be computed in that type.
  const Case cases[] = {
      {"in range: as saved", {300, 0}, {500, 200}, {500, 200}},
      {"the work area's own size", {0, 0}, {1920, 1040}, {1920, 1040}},
      {"height 0", {300, 0}, {500, 0}, {500, 200}},
      {"height -5", {300, 0}, {500, -5}, {500, 200}},
      {"width 0 and height below 0", {300, 0}, {0, -31712}, {500, 200}},
      {"1300 high on a 1040-px work area", {300, 0}, {500, 1300}, {500, 1040}},
      {"one pixel over", {300, 0}, {1921, 1041}, {1920, 1040}},
      {"on the second monitor: its own work area", {2000, 100}, {1500, 1300}, {1280, 1024}},
      {"far off every monitor: the primary one's", {-90000, 90000}, {5000, 5000}, {1920, 1040}},
      {"huge values do not overflow",
       {2147483000, 2147483000},
       {2147483647, 2147483647},
       {1920, 1040}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, SavedSizeOnScreen(c.at, c.saved, fallback, screens));
  }
}

// A map window fitted to its picture stays within its monitor's work area: its height fits, the
// width giving way, the picture's aspect kept. Frame 2 x 25 (openbox's 1 + 1 and 20 + 5), the
// selection bar 26 px high.
TEST(FitClientToWorkArea, TheWidthGivesWaySoThatTheHeightFits) {
  const Rect screen{0, 0, 1280, 1024};
  const Size frame{2, 25};
  struct Case {
    const char* what;
    Size picture;
    int client_w;
    int bar;
    Size frame;
    Rect work;
    Size expected;
  };
  const Case cases[] = {
      // 500 * 512 / 384 = 666.7: 667 + 26, 718 high with the frame.
      {"fits: as fitted", {384, 512}, 500, 26, frame, screen, {500, 693}},
      // Fitted at 1300: 1733 + 26 = 1759. Room for 1024 - 25 = 999: 730 gives 973.3 -> 973 + 26
      // = 999, 731 gives 974.7 -> 975 + 26 = 1001.
      {"widened tall map", {384, 512}, 1300, 26, frame, screen, {730, 999}},
      {"one pixel too tall", {384, 512}, 731, 26, frame, screen, {730, 999}},
      // No frame and no bar: 1024 * 384 / 512 = 768 exactly.
      {"frameless without the bar", {384, 512}, 1300, 0, {0, 0}, screen, {768, 1024}},
      // A panel at the top: 1040 high, room 1015, 989 for the picture: 742 gives 989.3 -> 989.
      {"the work area's height, not the screen's",
       {384, 512},
       1300,
       26,
       frame,
       {0, 40, 1920, 1080},
       {742, 1015}},
      {"a wide picture keeps its width",
       {600, 400},
       300,
       26,
       frame,
       {0, 0, 1920, 1040},
       {300, 226}},
      // At the least width 98 the picture would be 4900 high: squeezed to the work area.
      {"too tall at the least width", {100, 5000}, 300, 26, frame, screen, {98, 999}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, FitClientToWorkArea(c.picture, c.client_w, c.bar, c.frame, c.work, 98));
  }
}

TEST(DockBesideMapWindow, DockedItMayReachAcrossTheBorderUndockedItMayNot) {
  // Two 1920 x 1080 monitors side by side, a panel at the primary's bottom; a 770 x 200 window.
  const std::vector<ScreenArea> row = {
      {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
      {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1080}},
  };
  const Rect near_border{1500, 100, 1800, 449};
  const Rect low{100, 700, 400, 1049};
  struct Case {
    const char* what;
    Rect map;
    Point proposed;
    Point expected;
  };
  const Case cases[] = {
      {"docked right, across the border: stays", near_border, {1820, 120}, {1800, 120}},
      {"50 px off: onto the monitor holding most", near_border, {1850, 120}, {1920, 120}},
      {"docked below, across the border: stays", near_border, {1510, 470}, {1510, 449}},
      {"docked on one monitor: its work area holds", low, {420, 1000}, {400, 840}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, DockBesideMapWindow(c.proposed, 770, 200, c.map, row));
  }
}

TEST(BackToOrigin, OnlyAWindowStillPastItsMonitorsEdge) {
  // A 1280 x 1024 primary with a 30 px panel at its bottom, a 1920 x 1080 monitor to its right.
  const std::vector<ScreenArea> screens = {
      {{0, 0, 1280, 1024}, {0, 0, 1280, 994}},
      {{1280, 0, 3200, 1080}, {1280, 0, 3200, 1080}},
  };
  struct Case {
    const char* what;
    Rect window;
    Size extent;
    std::optional<Point> expected;
  };
  const Case cases[] = {
      {"on the screen: stays", {100, 100, 400, 517}, {300, 417}, std::nullopt},
      {"past the bottom", {100, 700, 400, 1117}, {300, 417}, Point{0, 0}},
      {"over the panel, not past the screen: stays",
       {100, 600, 400, 1017},
       {300, 417},
       std::nullopt},
      {"bottom on the screen's edge: stays", {100, 607, 400, 1024}, {300, 417}, std::nullopt},
      {"mostly on the primary, past its right edge",
       {1100, 100, 1400, 517},
       {300, 417},
       Point{0, 0}},
      {"on the second monitor: its edges", {1300, 100, 1600, 517}, {300, 417}, std::nullopt},
      {"judged with the extent, not the rectangle", {100, 600, 400, 900}, {300, 450}, Point{0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.expected, BackToOrigin(c.window, c.extent, screens));
  }
}
