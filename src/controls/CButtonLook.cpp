#include "controls/CButtonLook.h"

#include <algorithm>
#include <cmath>

#include "data/IntText.h"

namespace {

// Offsets are the button's 32-bit properties: moving by them wraps instead of overflowing.
void Move(Rect& r, int dx, int dy) {
  r.left = WrapAdd(r.left, dx);
  r.right = WrapAdd(r.right, dx);
  r.top = WrapAdd(r.top, dy);
  r.bottom = WrapAdd(r.bottom, dy);
}

Rect TopRow(const Rect& f) { return {f.left, f.top, f.right, f.top + 1}; }
Rect LeftColumn(const Rect& f) { return {f.left, f.top, f.left + 1, f.bottom}; }
Rect RightColumn(const Rect& f) { return {f.right - 1, f.top, f.right, f.bottom}; }
Rect BottomRow(const Rect& f) { return {f.left, f.bottom - 1, f.right, f.bottom}; }

void Outline(std::vector<FrameLine>& frame, const Rect& f, LookInk ink) {
  frame.push_back({TopRow(f), ink});
  frame.push_back({LeftColumn(f), ink});
  frame.push_back({RightColumn(f), ink});
  frame.push_back({BottomRow(f), ink});
}

std::vector<FrameLine> Frame(TButtonStyle style, int w, int h, const CButtonState& state) {
  std::vector<FrameLine> frame;
  Rect f{0, 0, w, h};
  switch (style) {
    case TButtonStyle::bsStd:
      if (state.active_default || state.foc) {
        Outline(frame, f, LookInk::FrameColor);
        f = {f.left + 1, f.top + 1, f.right - 1, f.bottom - 1};
      }
      if (state.sel) {
        Outline(frame, f, LookInk::EdgeShadow);
      } else {
        frame.push_back({TopRow(f), LookInk::EdgeHighlight});
        frame.push_back({LeftColumn(f), LookInk::EdgeHighlight});
        frame.push_back({RightColumn(f), LookInk::FrameColor});
        frame.push_back({BottomRow(f), LookInk::FrameColor});
        // The inner shadow: column R - 2 from row T + 1 to B - 2, row B - 2 from column L + 1.
        frame.push_back({{f.right - 2, f.top + 1, f.right - 1, f.bottom - 1}, LookInk::EdgeShadow});
        frame.push_back(
            {{f.left + 1, f.bottom - 2, f.right - 1, f.bottom - 1}, LookInk::EdgeShadow});
      }
      break;
    case TButtonStyle::bsIELike:
      if (state.sel || state.hot) {
        const LookInk light = state.sel ? LookInk::EdgeShadow : LookInk::EdgeHighlight;
        const LookInk dark = state.sel ? LookInk::EdgeHighlight : LookInk::EdgeShadow;
        frame.push_back({TopRow(f), light});
        frame.push_back({LeftColumn(f), light});
        frame.push_back({RightColumn(f), dark});
        frame.push_back({BottomRow(f), dark});
      }
      break;
    case TButtonStyle::bsNone:
      break;
  }
  return frame;
}

// The device pixels of a rectangle of button pixels, clipped to the buffer.
Rect DeviceRect(const PixelBuffer& buffer, const Rect& r, double scale) {
  return {std::max(DeviceEdge(r.left, scale), 0), std::max(DeviceEdge(r.top, scale), 0),
          std::min(DeviceEdge(r.right, scale), buffer.width),
          std::min(DeviceEdge(r.bottom, scale), buffer.height)};
}

void Fill(PixelBuffer& buffer, const Rect& r, std::uint32_t colour, double scale) {
  const Rect d = DeviceRect(buffer, r, scale);
  for (int y = d.top; y < d.bottom; ++y) {
    for (int x = d.left; x < d.right; ++x)
      buffer.At(x, y) = colour;
  }
}

void InvertDot(PixelBuffer& buffer, int x, int y, std::uint32_t face, double scale) {
  if ((x + y) % 2 != 0) return;
  const Rect d = DeviceRect(buffer, {x, y, x + 1, y + 1}, scale);
  for (int dy = d.top; dy < d.bottom; ++dy) {
    for (int dx = d.left; dx < d.right; ++dx)
      buffer.At(dx, dy) ^= face & 0x00FFFFFF;
  }
}

// Each outline pixel is visited once, so corners are not inverted twice.
void DrawFocusDots(PixelBuffer& buffer, const Rect& r, std::uint32_t face, double scale) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  for (int x = r.left; x < r.right; ++x) {
    InvertDot(buffer, x, r.top, face, scale);
    if (r.bottom - 1 > r.top) InvertDot(buffer, x, r.bottom - 1, face, scale);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    InvertDot(buffer, r.left, y, face, scale);
    if (r.right - 1 > r.left) InvertDot(buffer, r.right - 1, y, face, scale);
  }
}

}  // namespace

Rect CaptionRect(const CButtonProps& props, int w, int h, int text_height,
                 const CButtonState& state) {
  Rect t{0, 0, w, text_height};
  // Truncating division: a caption taller than the button moves up by half the excess.
  if (props.cap_align_v == TNVAlignment::vaCenter) Move(t, 0, (h - text_height) / 2);
  if (props.cap_align_v == TNVAlignment::vaBottom) Move(t, 0, h - text_height);

  int dx = 0;
  int dy = 0;
  if (props.cap_align_h == TNHAlignment::haLeft) dx = 5;
  if (props.cap_align_h == TNHAlignment::haRight) dx = -5;
  if (props.cap_align_v == TNVAlignment::vaTop) dy = 4;
  if (props.cap_align_v == TNVAlignment::vaBottom) dy = -5;
  Move(t, dx, dy);

  // Without its outer frame a classic button has one more pixel to spare at each edge; an unfixed
  // caption follows its aligned edge into it.
  if (props.button_style == TButtonStyle::bsStd && !props.cap_fixed && !state.active_default &&
      !state.foc) {
    dx = 0;
    dy = 0;
    if (props.cap_align_h == TNHAlignment::haLeft) dx = -1;
    if (props.cap_align_h == TNHAlignment::haRight) dx = 1;
    if (props.cap_align_v == TNVAlignment::vaTop) dy = -1;
    if (props.cap_align_v == TNVAlignment::vaBottom) dy = 1;
    Move(t, dx, dy);
  }

  Move(t, props.cap_offset_h, props.cap_offset_v);
  if (state.sel) Move(t, 1, 1);
  return t;
}

CButtonLook ComputeButtonLook(const CButtonProps& props, int w, int h, int text_height,
                              const CButtonState& state) {
  CButtonLook look;
  look.background = state.enabled ? LookInk::Color : LookInk::BtnFace;

  const Rect t = CaptionRect(props, w, h, text_height, state);
  if (state.enabled) {
    look.captions.push_back({t, LookInk::Font});
  } else {
    // Embossed: a light copy one pixel right and down, the shadow on top of it.
    Rect lit = t;
    Move(lit, 1, 1);
    look.captions.push_back({lit, LookInk::BtnHighlight});
    look.captions.push_back({t, LookInk::BtnShadow});
  }

  look.frame = Frame(props.button_style, w, h, state);

  // A focus reached by the keyboard is always marked: without it a keyboard user cannot tell
  // where the focus is on a flat button that draws no frame.
  if ((props.focusline && state.active_default && state.foc) ||
      (state.foc && state.keyboard_focus)) {
    int shrink = 0;
    if (props.button_style == TButtonStyle::bsStd) shrink = 4;
    if (props.button_style == TButtonStyle::bsIELike) shrink = 2;
    look.focus = Rect{shrink, shrink, w - shrink, h - shrink};
  }
  return look;
}

std::uint32_t LookColors::Of(LookInk ink) const {
  switch (ink) {
    case LookInk::Color:
      return color;
    case LookInk::BtnFace:
      return btn_face;
    case LookInk::Font:
      return font;
    case LookInk::BtnHighlight:
      return btn_highlight;
    case LookInk::BtnShadow:
      return btn_shadow;
    case LookInk::FrameColor:
      return frame_color;
    case LookInk::EdgeHighlight:
      return edge_highlight;
    case LookInk::EdgeShadow:
      return edge_shadow;
  }
  return color;
}

PixelBuffer::PixelBuffer(int width, int height)
    : width(std::max(width, 0)),
      height(std::max(height, 0)),
      pixels(static_cast<std::size_t>(this->width) * this->height, 0xFF000000) {}

int DeviceEdge(int v, double scale) {
  if (scale == 1.0) return v;
  // Offsets far out of the button stay far out, without overflowing.
  const double device = std::clamp(std::round(static_cast<double>(v) * scale), -1e9, 1e9);
  return static_cast<int>(device);
}

void RenderButtonLook(const CButtonLook& look, const LookColors& colours, PixelBuffer& buffer,
                      const CaptionPainter& paint_caption, double scale) {
  for (std::uint32_t& pixel : buffer.pixels)
    pixel = colours.Of(look.background);
  if (paint_caption) {
    for (const CaptionDraw& draw : look.captions)
      paint_caption(draw, colours.Of(draw.ink));
  }
  for (const FrameLine& line : look.frame)
    Fill(buffer, line.line, colours.Of(line.ink), scale);
  if (look.focus) DrawFocusDots(buffer, *look.focus, colours.btn_face, scale);
}
