#include <gtest/gtest.h>

#include <string>

#include "controls/CButtonLook.h"

namespace {

// One easily told colour per ink; the face is what the focus dots are inverted with.
LookColors Inks() {
  LookColors c;
  c.color = 0xFFFFFFFF;
  c.btn_face = 0xFFF0F0F0;
  c.font = 0xFF000011;
  c.btn_highlight = 0xFF000022;
  c.btn_shadow = 0xFF000033;
  c.frame_color = 0xFF0000AA;
  c.edge_highlight = 0xFF00AA00;
  c.edge_shadow = 0xFFAA0000;
  return c;
}
const LookColors kInks = Inks();
const std::uint32_t kDot = kInks.color ^ 0x00F0F0F0;  // a focus dot on the white background

// Expected images are painted by hand, inclusive coordinates, as the frames are described.
void Paint(PixelBuffer& b, int x0, int y0, int x1, int y1, std::uint32_t colour) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x)
      b.At(x, y) = colour;
  }
}

PixelBuffer Blank(int w, int h, std::uint32_t colour = kInks.color) {
  PixelBuffer b(w, h);
  Paint(b, 0, 0, w - 1, h - 1, colour);
  return b;
}

// Inverts every other pixel (x + y even) of the outline of the inclusive box.
void Dots(PixelBuffer& b, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const bool edge = x == x0 || x == x1 || y == y0 || y == y1;
      if (edge && (x + y) % 2 == 0) b.At(x, y) ^= 0x00F0F0F0;
    }
  }
}

PixelBuffer Render(const CButtonProps& props, int w, int h, const CButtonState& state) {
  PixelBuffer b(w, h);
  RenderButtonLook(ComputeButtonLook(props, w, h, 13, state), kInks, b);
  return b;
}

// First differing pixel, for a readable failure.
std::string Diff(const PixelBuffer& expected, const PixelBuffer& actual) {
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      if (expected.At(x, y) != actual.At(x, y)) {
        char text[80];
        std::snprintf(text, sizeof text, "(%d, %d): expected %08X, got %08X", x, y,
                      expected.At(x, y), actual.At(x, y));
        return text;
      }
    }
  }
  return "";
}

CButtonProps Style(TButtonStyle style) {
  CButtonProps props;
  props.button_style = style;
  return props;
}

constexpr CButtonState kIdle{};
constexpr CButtonState kFocused{.foc = true, .active_default = true};

}  // namespace

TEST(ButtonFrame, ClassicFocusedWorkedFrame) {
  PixelBuffer expected = Blank(75, 25);
  const std::uint32_t frame = kInks.frame_color;
  Paint(expected, 0, 0, 74, 0, frame);  // outer outline
  Paint(expected, 0, 24, 74, 24, frame);
  Paint(expected, 0, 0, 0, 24, frame);
  Paint(expected, 74, 0, 74, 24, frame);
  Paint(expected, 1, 1, 73, 1, kInks.edge_highlight);
  Paint(expected, 1, 1, 1, 23, kInks.edge_highlight);
  Paint(expected, 73, 1, 73, 23, frame);
  Paint(expected, 1, 23, 73, 23, frame);
  Paint(expected, 72, 2, 72, 22, kInks.edge_shadow);
  Paint(expected, 2, 22, 72, 22, kInks.edge_shadow);
  Dots(expected, 4, 4, 70, 20);  // the focus rectangle (4, 4, 71, 21)

  const CButtonLook look = ComputeButtonLook(Style(TButtonStyle::bsStd), 75, 25, 13, kFocused);
  EXPECT_EQ((Rect{4, 4, 71, 21}), look.focus);
  EXPECT_EQ("", Diff(expected, Render(Style(TButtonStyle::bsStd), 75, 25, kFocused)));
}

TEST(ButtonFrame, FlatHotWorkedFrameAndFocus) {
  PixelBuffer expected = Blank(75, 22);
  Paint(expected, 0, 0, 74, 0, kInks.edge_highlight);
  Paint(expected, 0, 0, 0, 21, kInks.edge_highlight);
  Paint(expected, 74, 0, 74, 21, kInks.edge_shadow);
  Paint(expected, 0, 21, 74, 21, kInks.edge_shadow);
  const CButtonState hot{.hot = true};
  const PixelBuffer actual = Render(Style(TButtonStyle::bsIELike), 75, 22, hot);
  EXPECT_EQ("", Diff(expected, actual));
  EXPECT_EQ(kInks.edge_shadow, actual.At(74, 0));
  EXPECT_EQ(kInks.edge_shadow, actual.At(0, 21));

  CButtonState hot_focused = kFocused;
  hot_focused.hot = true;
  Dots(expected, 2, 2, 72, 19);  // the focus rectangle (2, 2, 73, 20)
  EXPECT_EQ("", Diff(expected, Render(Style(TButtonStyle::bsIELike), 75, 22, hot_focused)));
}

TEST(ButtonFrame, FlatIsBareUntilHotAndSunkenWhenPushed) {
  EXPECT_EQ("", Diff(Blank(75, 22), Render(Style(TButtonStyle::bsIELike), 75, 22, kIdle)));

  // Pushed wins over hot: shadow on top and left, highlight on right and bottom, corners included.
  PixelBuffer expected = Blank(75, 22);
  Paint(expected, 0, 0, 74, 0, kInks.edge_shadow);
  Paint(expected, 0, 0, 0, 21, kInks.edge_shadow);
  Paint(expected, 74, 0, 74, 21, kInks.edge_highlight);
  Paint(expected, 0, 21, 74, 21, kInks.edge_highlight);
  const CButtonState pushed{.sel = true, .hot = true};
  EXPECT_EQ("", Diff(expected, Render(Style(TButtonStyle::bsIELike), 75, 22, pushed)));
}

TEST(ButtonFrame, ClassicUnfocusedAndPushed) {
  // Neither focused nor the default: the raised edges sit on the button's own border.
  PixelBuffer raised = Blank(75, 25);
  Paint(raised, 0, 0, 74, 0, kInks.edge_highlight);
  Paint(raised, 0, 0, 0, 24, kInks.edge_highlight);
  Paint(raised, 74, 0, 74, 24, kInks.frame_color);
  Paint(raised, 0, 24, 74, 24, kInks.frame_color);
  Paint(raised, 73, 1, 73, 23, kInks.edge_shadow);
  Paint(raised, 1, 23, 73, 23, kInks.edge_shadow);
  EXPECT_EQ("", Diff(raised, Render(Style(TButtonStyle::bsStd), 75, 25, kIdle)));

  // Pushed while the default (not focused): shadow outline inside the frame outline, no dots.
  PixelBuffer pushed = Blank(75, 25);
  Paint(pushed, 0, 0, 74, 24, kInks.frame_color);
  Paint(pushed, 1, 1, 73, 23, kInks.edge_shadow);
  Paint(pushed, 2, 2, 72, 22, kInks.color);
  const CButtonState pushed_default{.sel = true, .active_default = true};
  EXPECT_EQ("", Diff(pushed, Render(Style(TButtonStyle::bsStd), 75, 25, pushed_default)));

  // Pushed with no role: the shadow outline is the border itself.
  PixelBuffer plain = Blank(75, 25);
  Paint(plain, 0, 0, 74, 24, kInks.edge_shadow);
  Paint(plain, 1, 1, 73, 23, kInks.color);
  const CButtonState pushed_only{.sel = true};
  EXPECT_EQ("", Diff(plain, Render(Style(TButtonStyle::bsStd), 75, 25, pushed_only)));
}

TEST(ButtonFrame, NoneHasNoFrameAndAnUnshrunkFocusRectangle) {
  PixelBuffer expected = Blank(33, 21);
  Dots(expected, 0, 0, 32, 20);
  EXPECT_EQ("", Diff(expected, Render(Style(TButtonStyle::bsNone), 33, 21, kFocused)));
  EXPECT_EQ(kDot, expected.At(0, 0));
}

TEST(ButtonFrame, FocusRectangleNeedsFocuslineFocusAndDefaultRole) {
  struct Case {
    const char* what;
    bool focusline;
    CButtonState state;
    bool shown;
  };
  const Case cases[] = {
      {"all three", true, kFocused, true},
      {"focus line off (the map window's button)", false, kFocused, false},
      {"default role without focus", true, {.active_default = true}, false},
      {"focus without the default role", true, {.foc = true}, false},
      // Reached by Tab, the map window's button marks its focus all the same.
      {"keyboard focus, focus line off", false, {.foc = true, .keyboard_focus = true}, true},
      {"keyboard focus without the default role",
       true,
       {.foc = true, .keyboard_focus = true},
       true},
      {"keyboard flag without focus",
       false,
       {.active_default = true, .keyboard_focus = true},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CButtonProps props = Style(TButtonStyle::bsIELike);
    props.focusline = c.focusline;
    EXPECT_EQ(c.shown, ComputeButtonLook(props, 75, 22, 13, c.state).focus.has_value());
  }
}

TEST(ButtonLook, DisabledUsesFaceAndEmbossedCaption) {
  CButtonProps props = Style(TButtonStyle::bsIELike);
  const CButtonState disabled{.enabled = false};
  const CButtonLook look = ComputeButtonLook(props, 75, 22, 12, disabled);
  EXPECT_EQ(LookInk::BtnFace, look.background);
  // (22 - 12) / 2 = 5: highlight one pixel right and down first, then shadow in place.
  const std::vector<CaptionDraw> expected = {
      {{1, 6, 76, 18}, LookInk::BtnHighlight},
      {{0, 5, 75, 17}, LookInk::BtnShadow},
  };
  EXPECT_EQ(expected, look.captions);

  // The captions are drawn after the background and before the frame.
  PixelBuffer b(75, 22);
  std::vector<std::uint32_t> colours;
  std::uint32_t background_seen = 0;
  RenderButtonLook(look, kInks, b, [&](const CaptionDraw& draw, std::uint32_t colour) {
    colours.push_back(colour);
    background_seen = b.At(draw.rect.left, draw.rect.top);
  });
  EXPECT_EQ((std::vector<std::uint32_t>{kInks.btn_highlight, kInks.btn_shadow}), colours);
  EXPECT_EQ(kInks.btn_face, background_seen);
  EXPECT_EQ(kInks.btn_face, b.At(0, 0));

  const CButtonLook enabled = ComputeButtonLook(props, 75, 22, 12, kIdle);
  EXPECT_EQ(LookInk::Color, enabled.background);
  EXPECT_EQ((std::vector<CaptionDraw>{{{0, 5, 75, 17}, LookInk::Font}}), enabled.captions);
}

TEST(CaptionRect, Placement) {
  struct Case {
    const char* what;
    TButtonStyle style;
    TNHAlignment h_align;
    TNVAlignment v_align;
    bool cap_fixed;
    CButtonState state;
    int text_height;
    Rect expected;
  };
  using enum TNHAlignment;
  using enum TNVAlignment;
  constexpr TButtonStyle kStd = TButtonStyle::bsStd;
  constexpr TButtonStyle kFlat = TButtonStyle::bsIELike;
  constexpr CButtonState kDefaultOnly{.active_default = true};
  constexpr CButtonState kFocusOnly{.foc = true};
  const Case cases[] = {
      // 75 x 25; x is the left edge, y the top, and the bottom 5 (or 4) above H.
      {"left, fixed", kStd, haLeft, vaCenter, true, kIdle, 13, {5, 6, 80, 19}},
      {"left, unfixed, no frame", kStd, haLeft, vaCenter, false, kIdle, 13, {4, 6, 79, 19}},
      {"left, unfixed, default", kStd, haLeft, vaCenter, false, kDefaultOnly, 13, {5, 6, 80, 19}},
      {"left, unfixed, focused", kStd, haLeft, vaCenter, false, kFocusOnly, 13, {5, 6, 80, 19}},
      {"left, unfixed, flat", kFlat, haLeft, vaCenter, false, kIdle, 13, {5, 6, 80, 19}},
      {"right, fixed", kStd, haRight, vaCenter, true, kIdle, 13, {-5, 6, 70, 19}},
      {"right, unfixed", kStd, haRight, vaCenter, false, kIdle, 13, {-4, 6, 71, 19}},
      {"top, fixed", kStd, haCenter, vaTop, true, kIdle, 13, {0, 4, 75, 17}},
      {"top, unfixed", kStd, haCenter, vaTop, false, kIdle, 13, {0, 3, 75, 16}},
      {"bottom, fixed", kStd, haCenter, vaBottom, true, kIdle, 13, {0, 7, 75, 20}},
      {"bottom, unfixed", kStd, haCenter, vaBottom, false, kIdle, 13, {0, 8, 75, 21}},
      {"bottom, unfixed, focused", kStd, haCenter, vaBottom, false, kFocused, 13, {0, 7, 75, 20}},
      {"centre, odd excess", kStd, haCenter, vaCenter, false, kIdle, 12, {0, 6, 75, 18}},
      {"centre, taller than the button",
       kStd,
       haCenter,
       vaCenter,
       true,
       kIdle,
       30,
       {0, -2, 75, 28}},
      {"centre, 3 px taller", kStd, haCenter, vaCenter, true, kIdle, 28, {0, -1, 75, 27}},
      {"pushed", kStd, haLeft, vaTop, true, {.sel = true}, 13, {6, 5, 81, 18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CButtonProps props = Style(c.style);
    props.cap_align_h = c.h_align;
    props.cap_align_v = c.v_align;
    props.cap_fixed = c.cap_fixed;
    EXPECT_EQ(c.expected, CaptionRect(props, 75, 25, c.text_height, c.state));
  }
}

TEST(CaptionRect, OffsetsAddBeforeThePushedShift) {
  CButtonProps props = Style(TButtonStyle::bsIELike);
  props.cap_offset_h = 3;
  props.cap_offset_v = -2;
  // Centred in 33 x 21 with a 12 px text: top (21 - 12) / 2 = 4, then +3 / -2, then +1 / +1.
  EXPECT_EQ((Rect{4, 3, 37, 15}), CaptionRect(props, 33, 21, 12, {.sel = true}));
  props.cap_offset_h = 2147483647;  // the pushed shift wraps rather than overflowing
  EXPECT_EQ(-2147483647 - 1, CaptionRect(props, 33, 21, 12, {.sel = true}).left);
}

TEST(RenderButtonLook, TinyButtonsStayInsideTheBuffer) {
  for (const TButtonStyle style :
       {TButtonStyle::bsStd, TButtonStyle::bsIELike, TButtonStyle::bsNone}) {
    for (const int size : {0, 1, 2, 3, 5}) {
      SCOPED_TRACE(size);
      const CButtonState pushed_focused{.sel = true, .foc = true, .active_default = true};
      PixelBuffer b = Render(Style(style), size, size, pushed_focused);
      EXPECT_EQ(static_cast<std::size_t>(size * size), b.pixels.size());
    }
  }
  // A 2 x 2 classic button, focused: the frame outline covers it whole.
  EXPECT_EQ(
      "", Diff(Blank(2, 2, kInks.frame_color), Render(Style(TButtonStyle::bsStd), 2, 2, kFocused)));
  // One pixel wide and unpushed, a classic button's inner shadow lies left of the buffer and,
  // focused, its inner frame right of it: a row's pixel outside would land in the row beside it.
  // The frame colour's right column is all that shows.
  for (const CButtonState state : {CButtonState{}, kFocused}) {
    SCOPED_TRACE(state.foc);
    EXPECT_EQ(
        "", Diff(Blank(1, 4, kInks.frame_color), Render(Style(TButtonStyle::bsStd), 1, 4, state)));
  }
}

TEST(RenderButtonLook, ScaledLinesAndDotsCoverTheDevicePixelsOfTheirButtonPixels) {
  // A hot, focused flat button: frame lines on every edge and the dotted rectangle inside.
  const CButtonState hot_focused{.foc = true, .hot = true, .active_default = true};
  const CButtonLook look =
      ComputeButtonLook(Style(TButtonStyle::bsIELike), 75, 22, 13, hot_focused);
  PixelBuffer one(75, 22);
  RenderButtonLook(look, kInks, one);
  for (const double scale : {1.25, 1.5, 2.0}) {
    SCOPED_TRACE(scale);
    PixelBuffer device(DeviceEdge(75, scale), DeviceEdge(22, scale));
    RenderButtonLook(look, kInks, device, {}, scale);
    // Every device pixel shows the ink of the button pixel it belongs to.
    PixelBuffer expected(device.width, device.height);
    for (int y = 0; y < 22; ++y) {
      for (int x = 0; x < 75; ++x) {
        for (int dy = DeviceEdge(y, scale); dy < DeviceEdge(y + 1, scale); ++dy) {
          for (int dx = DeviceEdge(x, scale); dx < DeviceEdge(x + 1, scale); ++dx)
            expected.At(dx, dy) = one.At(x, y);
        }
      }
    }
    EXPECT_EQ("", Diff(expected, device));
  }
  // At 2x the one-pixel edge is two device pixels wide.
  PixelBuffer twice(150, 44);
  RenderButtonLook(look, kInks, twice, {}, 2.0);
  EXPECT_EQ(kInks.edge_highlight, twice.At(0, 10));
  EXPECT_EQ(kInks.edge_highlight, twice.At(1, 10));
  EXPECT_EQ(kInks.color, twice.At(2, 10));
  EXPECT_EQ(kInks.edge_shadow, twice.At(148, 10));
}
