/*
 * Translates between a window's outer place, frame included, and its client place, and keeps track
 * of what was asked for until it is seen to hold. Requests made before the frame is known are kept
 * in outer terms as pending, and TakePending turns them into client terms once it is. The asked
 * place and size outlive that step: they form the wish that the server's state is checked against,
 * until it matches. Nothing here moves a window; the results are requests to carry out. The
 * functions at the end convert rectangles between logical and device pixels.
 */
#include "geometry/WindowPlace.h"

#include <cmath>
#include <cstdlib>

namespace {
Size Plus(Size s, const FrameMargins& f) {
  return {s.width + f.left + f.right, s.height + f.top + f.bottom};
}
Size Minus(Size s, const FrameMargins& f) {
  return {s.width - f.left - f.right, s.height - f.top - f.bottom};
}
}  // namespace

// Returns true when the stored margins changed. A measurement taken while a client size is still
// expected is refused, as are negative and all-zero ones, and the earlier margins stay.
bool WindowPlace::ReportFrame(FrameMargins measured) {
  if (m_frameless) return false;
  if (measured.left < 0 || measured.top < 0 || measured.right < 0 || measured.bottom < 0)
    return false;
  if (measured == FrameMargins{}) return false;
  if (m_expected_client) return false;
  if (m_frame == measured) return false;
  m_frame = measured;
  return true;
}

void WindowPlace::ClientReported(Size client) {
  // Sizes other than the expected one leave the wait in place, so a report from before the resize
  // does not end it.
  if (m_expected_client == client) m_expected_client.reset();
}

void WindowPlace::ExpectationExpired(Size client) {
  // Compared before clearing, so the expiry of an earlier size does not cancel a newer
  // expectation.
  if (m_expected_client == client) m_expected_client.reset();
}

void WindowPlace::AskClientAt(Point client_at) {
  if (m_visible) m_expected_at = client_at;
}

void WindowPlace::ClientSeenAt(Point client_at) {
  if (m_expected_at == client_at) m_expected_at.reset();
}

void WindowPlace::ClientAtExpired(Point client_at) {
  if (m_expected_at == client_at) m_expected_at.reset();
}

bool WindowPlace::FrameKnown() const {
  if (m_frameless) return true;
  // A hidden framed window counts as unknown even if margins were measured before. Without a
  // window manager the frame is known though none was measured, and Frame() then gives zeros.
  return m_visible && (m_frame || m_no_window_manager);
}

FrameMargins WindowPlace::Frame() const {
  if (m_frameless || !m_frame) return {};
  return *m_frame;
}

Rect WindowPlace::Outer(const Rect& client) const {
  const FrameMargins f = Frame();
  return {client.left - f.left, client.top - f.top, client.right + f.right,
          client.bottom + f.bottom};
}

Size WindowPlace::ResizeOuter(Size outer) {
  const Size client = Minus(outer, Frame());
  if (FrameKnown()) {
    m_pending_size.reset();
  } else {
    // The size returned rests on margins that may still be zero, so the outer size is kept to be
    // redone: 800x600 first gives a client of 800x600, and with margins 4, 24, 4, 4 TakePending
    // later gives 792x572.
    m_pending_size = outer;
  }
  return client;
}

PlaceRequest WindowPlace::MoveOuter(Point outer) {
  m_asked_pos = outer;
  PlaceRequest request;
  // The visibility test matters for a frameless window, whose frame counts as known even while it
  // is hidden.
  if (!m_visible || !FrameKnown()) {
    m_pending_pos = outer;
    // A frameless window's outer place is its client's: the toolkit would add the frame it last
    // believed in, which a window manager may still announce after the frame went.
    if (m_frameless) {
      request.client_pos = outer;
    } else {
      request.outer_pos = outer;
    }
    return request;
  }
  m_pending_pos.reset();
  const FrameMargins f = Frame();
  // With left 4 and top 24, an outer place of 100,100 puts the client at 104,124.
  request.client_pos = Point{outer.x + f.left, outer.y + f.top};
  return request;
}

void WindowPlace::AskClient(Size client, Size current) {
  m_asked_client = client;
  if (m_visible && current != client) {
    m_expected_client = client;
  } else {
    // No change of size is due, and an expectation left standing would make ReportFrame refuse
    // measurements.
    m_expected_client.reset();
  }
}

PlaceRequest WindowPlace::TakePending() {
  if (!HasPending() || !FrameKnown()) return {};
  const std::optional<Size> size = m_pending_size;
  const std::optional<Point> pos = m_pending_pos;
  // Cleared before MoveOuter runs, since that call stores the place as pending again for a hidden
  // frameless window.
  m_pending_size.reset();
  m_pending_pos.reset();
  PlaceRequest request;
  if (size) request.client_size = Minus(*size, Frame());
  if (pos) request.client_pos = MoveOuter(*pos).client_pos;
  return request;
}

Size WindowPlace::WantedOuterSize(Size client) const {
  // The pending size is already an outer one, so no margins are added.
  if (m_pending_size) return *m_pending_size;
  return Plus(m_expected_client.value_or(client), Frame());
}

int WindowPlace::SettledClientWidth(int current_width) const {
  return m_expected_client ? m_expected_client->width : current_width;
}

Rect WindowPlace::ClientWish(const Rect& client) const {
  Rect wish = client;
  if (m_asked_pos) {
    const FrameMargins f = Frame();
    const int w = wish.right - wish.left;
    const int h = wish.bottom - wish.top;
    wish = {m_asked_pos->x + f.left, m_asked_pos->y + f.top, m_asked_pos->x + f.left + w,
            m_asked_pos->y + f.top + h};
  }
  // Applied after the move, so the asked size extends from the new top left corner.
  if (m_asked_client) {
    wish.right = wish.left + m_asked_client->width;
    wish.bottom = wish.top + m_asked_client->height;
  }
  return wish;
}

Point WindowPlace::OuterPosOfClientAt(Point client_at) const {
  const FrameMargins f = Frame();
  return {client_at.x - f.left, client_at.y - f.top};
}

bool WindowPlace::Settling(std::optional<bool> server_has_wish) const {
  if (!m_visible) return false;
  if (!FrameKnown() || HasPending()) return true;
  // No answer from the server counts as settled; just a definite "no" keeps the window settling.
  return server_has_wish && !*server_has_wish;
}

bool WindowPlace::ShouldAskAgain(bool server_has_wish) {
  // Until the frame is known, the wish itself is not yet known in client terms.
  if (!FrameKnown() || HasPending()) return false;
  if (server_has_wish) {
    m_asked_pos.reset();
    m_asked_client.reset();
    m_mismatches = 0;
    return false;
  }
  // One mismatch may be a change still under way, so the second in a row asks again. The count
  // then restarts, and two more are needed for the next request.
  if (++m_mismatches < 2) return false;
  m_mismatches = 0;
  return true;
}

Point WindowPlace::PlaceToKeep(Point placed) const {
  if (!m_asked_pos) return placed;
  const FrameMargins f = Frame();
  // A place off by up to the frame's margin plus one pixel on both axes counts as the asked one:
  // with left 4 and 100 asked, 95 to 105 keeps 100, while 106 is taken as placed.
  if (std::abs(placed.x - m_asked_pos->x) <= f.left + 1 &&
      std::abs(placed.y - m_asked_pos->y) <= f.top + 1)
    return *m_asked_pos;
  return placed;
}

namespace {
// The origin is the fixed point of the scaling: with origin 1920 and scale 1.5, logical 2020
// becomes 2070, and FromDeviceAt leads back to 2020.
double ToDeviceAt(int logical, double scale, int origin) {
  return origin + (logical - origin) * scale;
}
int FromDeviceAt(int device, double scale, int origin) {
  return static_cast<int>(std::lround(origin + (device - origin) / scale));
}
}  // namespace

bool DeviceRectMatches(const Rect& device, const Rect& logical, double scale, Point origin) {
  // The tolerance is less than one logical pixel, measured in device pixels; at scale 1 whole
  // numbers must be equal.
  const auto near = [scale](double d, double wanted) { return std::abs(d - wanted) < scale; };
  return near(device.left, ToDeviceAt(logical.left, scale, origin.x)) &&
         near(device.top, ToDeviceAt(logical.top, scale, origin.y)) &&
         near(device.right - device.left, (logical.right - logical.left) * scale) &&
         near(device.bottom - device.top, (logical.bottom - logical.top) * scale);
}

Rect ToDevice(const Rect& logical, double scale, Point origin) {
  const int left = static_cast<int>(std::lround(ToDeviceAt(logical.left, scale, origin.x)));
  const int top = static_cast<int>(std::lround(ToDeviceAt(logical.top, scale, origin.y)));
  // The extent is rounded by itself, not taken from rounded edges, so a size does not vary with
  // the place: at scale 1.5 a width of 101 gives 152 from any left edge.
  return {left, top, left + static_cast<int>(std::lround((logical.right - logical.left) * scale)),
          top + static_cast<int>(std::lround((logical.bottom - logical.top) * scale))};
}

Rect FromDevice(const Rect& device, double scale, Point origin) {
  const int left = FromDeviceAt(device.left, scale, origin.x);
  const int top = FromDeviceAt(device.top, scale, origin.y);
  return {left, top, left + static_cast<int>(std::lround((device.right - device.left) / scale)),
          top + static_cast<int>(std::lround((device.bottom - device.top) / scale))};
}
