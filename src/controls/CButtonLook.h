#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "geometry/Geometry.h"

// The caption button's look, worked out on plain values: where the caption goes, which one-pixel
// frame lines are drawn in which of the button's colours, and where the dotted focus rectangle
// lies. The button's paint routine and the tests both render it onto a PixelBuffer.

// clang-format off
enum class TNHAlignment : std::uint8_t { haLeft, haCenter, haRight };
enum class TNVAlignment : std::uint8_t { vaTop, vaCenter, vaBottom };
enum class TButtonStyle : std::uint8_t { bsStd, bsIELike, bsNone };
// clang-format on

// The caption button's own properties, as set after construction.
struct CButtonProps {
  TNHAlignment cap_align_h = TNHAlignment::haCenter;
  TNVAlignment cap_align_v = TNVAlignment::vaCenter;
  TButtonStyle button_style = TButtonStyle::bsStd;
  bool cap_fixed = true;
  bool focusline = true;
  int cap_offset_h = 0;
  int cap_offset_v = 0;
};

// What the button is doing while it is painted. `sel`: pushed; `foc`: has the keyboard focus;
// `hot`: the mouse is over it; `active_default`: the one Enter would press; `keyboard_focus`:
// the focus came by the keyboard (Tab), so it must be seen whatever Focusline says.
struct CButtonState {
  bool enabled = true;
  bool sel = false;
  bool foc = false;
  bool hot = false;
  bool active_default = false;
  bool keyboard_focus = false;
};

// Which of the button's colours paints a part of it. Color is the enabled background; BtnFace,
// BtnHighlight and BtnShadow are the desktop's button colours (disabled background and caption);
// Font is the caption's colour; the last three are the button's frame properties.
enum class LookInk : std::uint8_t {
  Color,
  BtnFace,
  Font,
  BtnHighlight,
  BtnShadow,
  FrameColor,
  EdgeHighlight,
  EdgeShadow,
};

// One drawing of the caption: its lines are laid out from the top of `rect`, each aligned within
// its width, and may stand out of it.
struct CaptionDraw {
  Rect rect;
  LookInk ink;
  friend bool operator==(const CaptionDraw&, const CaptionDraw&) = default;
};

// A one-pixel row or column of the frame.
struct FrameLine {
  Rect line;
  LookInk ink;
  friend bool operator==(const FrameLine&, const FrameLine&) = default;
};

// Everything of one paint but the glyphs, each list in drawing order: where lines cross, the later
// one wins.
struct CButtonLook {
  LookInk background = LookInk::Color;
  std::vector<CaptionDraw> captions;  // one when enabled; the embossed pair when disabled
  std::vector<FrameLine> frame;
  std::optional<Rect> focus;  // the dotted rectangle's outline, if any
};

// The look of a w x h button whose caption needs `text_height` pixels (all its lines).
CButtonLook ComputeButtonLook(const CButtonProps& props, int w, int h, int text_height,
                              const CButtonState& state);

// Where the caption is laid out when drawn normally (the disabled look adds a copy at +1, +1).
Rect CaptionRect(const CButtonProps& props, int w, int h, int text_height,
                 const CButtonState& state);

// 0xAARRGGBB for each ink (the layout of Qt's QRgb and of a 32-bit RGB image).
struct LookColors {
  std::uint32_t color = 0xFFFFFFFF;
  std::uint32_t btn_face = 0xFFF0F0F0;
  std::uint32_t font = 0xFF000000;
  std::uint32_t btn_highlight = 0xFFFFFFFF;
  std::uint32_t btn_shadow = 0xFFA0A0A0;
  std::uint32_t frame_color = 0xFF000000;
  std::uint32_t edge_highlight = 0xFFFFFFFF;
  std::uint32_t edge_shadow = 0xFFA0A0A0;

  std::uint32_t Of(LookInk ink) const;
};

// A width x height image of 0xAARRGGBB pixels, row after row.
struct PixelBuffer {
  PixelBuffer(int width, int height);

  int width;
  int height;
  std::vector<std::uint32_t> pixels;

  std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Draws one caption in the given colour; the core has no fonts, so the caller brings the glyphs.
using CaptionPainter = std::function<void(const CaptionDraw& draw, std::uint32_t colour)>;

// Paints `look` in its order: background, captions (through `paint_caption`, if given), frame
// lines, then the focus rectangle, whose every other outline pixel (x + y even) is inverted by
// XOR with the button face colour, as the desktop's dotted focus rectangle is. Everything is
// clipped to the buffer.
//
// `scale` is the screen's device pixels per button pixel: the buffer holds the device pixels,
// and button pixel x covers the device columns DeviceEdge(x) to DeviceEdge(x + 1) - 1, so lines
// and dots keep their places at any scale while the caption painter draws at full resolution.
void RenderButtonLook(const CButtonLook& look, const LookColors& colours, PixelBuffer& buffer,
                      const CaptionPainter& paint_caption = {}, double scale = 1.0);

// The device pixel where button pixel `v` begins at `scale` (rounded to the nearest).
int DeviceEdge(int v, double scale);
