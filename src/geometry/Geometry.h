#pragma once

// Points and rectangles in screen pixels, shared by the placement rules, the platform layer, the
// windows and the drawn controls.

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A width and a height in pixels.
struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Left, top, right, bottom; right and bottom are one past the last pixel.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// One monitor of the desktop: its whole rectangle and the part of it not covered by panels.
struct ScreenArea {
  Rect screen;
  Rect work_area;
  friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};
