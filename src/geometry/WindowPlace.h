#pragma once

#include <optional>

#include "geometry/Geometry.h"

// The frame a window manager put around a window: its width on each side, in pixels.
struct FrameMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const FrameMargins&, const FrameMargins&) = default;
};

// What to ask of the window system to carry out a change of place or size. A move before the
// frame is known goes by the outer corner (the toolkit adds the frame it believes in); once the
// frame is known it goes by the client's corner, which means the same to every window manager.
struct PlaceRequest {
  std::optional<Size> client_size;
  std::optional<Point> outer_pos;   // the outer corner, the frame not known yet
  std::optional<Point> client_pos;  // the client's corner
  friend bool operator==(const PlaceRequest&, const PlaceRequest&) = default;
};

// A window's place: its outer bounds as the program asks for them and the window manager's
// answers. The program's sizes and places are outer bounds (frame included); the window system
// sizes and places the client and tells the frame only once a window manager has framed the
// window, late, and sometimes with a frame still being built. Everything here is decided on
// plain values; the platform layer feeds in what the window system reports and carries out the
// requests.
class WindowPlace {
 public:
  // ---- what the window system reports

  // Shown or hidden: a hidden window's frame is not known, since no window manager looks at it.
  void SetVisible(bool visible) {
    m_visible = visible;
    if (!visible) m_expected_at.reset();
  }
  bool Visible() const { return m_visible; }

  // A frameless window's outer bounds are its client's, whatever frame is announced.
  void SetFrameless(bool frameless) { m_frameless = frameless; }

  // The frame as measured now (outer bounds less the client rectangle the toolkit believes in).
  // Taken as the window's frame only when it can be one: no side below zero (a window manager
  // builds its frame from a 1 x 1 window, and a window measured against it seems to have a
  // frame smaller than nothing), not all zero (not framed yet), and not while a client size
  // asked for is still on its way (the toolkit measures against the size it asked for, not the
  // one the window has). True when the known frame changed.
  bool ReportFrame(FrameMargins measured);

  // On the screen for a while and no frame ever came: no window manager frames this window.
  void NoWindowManager() { m_no_window_manager = true; }

  // The native window is made anew (a flag changed): its frame is to be learnt again.
  void ForgetFrame() {
    m_frame.reset();
    m_expected_at.reset();
  }

  // The client size the window system reports now.
  void ClientReported(Size client);
  // The client size asked for and not yet reported.
  std::optional<Size> ClientOnItsWay() const { return m_expected_client; }

  // The wait for `client` ends unanswered (the window system may never report it).
  void ExpectationExpired(Size client);

  // The window system has the client's corner at `client_at` now (where it can be asked; where
  // it cannot, the corner asked for counts as there).
  void ClientSeenAt(Point client_at);

  // The wait for the client corner `client_at` ends unanswered (the window manager may keep the
  // window elsewhere).
  void ClientAtExpired(Point client_at);

  // A move or resize was reported: the window system is not stuck.
  void NoteMoveOrResize() { m_mismatches = 0; }

  // ---- what the program asks for

  // The client size to ask for so that the outer size becomes `outer`. Until the frame is known
  // the frame is taken as none, and `outer` is kept and asked for again once it is known.
  Size ResizeOuter(Size outer);

  // Asks for the outer top-left corner `outer`; until the frame is known it is kept too.
  PlaceRequest MoveOuter(Point outer);

  // Notes a client corner asked for. While the window is shown it is on its way until the window
  // system has it: a move reported meanwhile can be the answer to an older request.
  void AskClientAt(Point client_at);

  // Notes a client size asked for, while the window has `current`. A shown window expects it
  // to be reported; until then the size asked for counts as the window's.
  void AskClient(Size client, Size current);

  // What was kept for the frame, once the frame is known: the outer size and place asked for
  // before. Empty when nothing is kept or the frame is still unknown; the kept requests are
  // cleared when returned.
  PlaceRequest TakePending();
  bool HasPending() const { return m_pending_size || m_pending_pos; }

  // ---- what the window's rules read

  bool FrameKnown() const;
  // The frame known, or none while it is not known (a hidden window keeps the one it had).
  FrameMargins Frame() const;
  // Outer bounds of a window whose client rectangle is `client`.
  Rect Outer(const Rect& client) const;
  // The outer size the window is on its way to: a kept outer size, or the client size expected
  // (else `client`) with the frame.
  Size WantedOuterSize(Size client) const;
  // The client width the window is on its way to.
  int SettledClientWidth(int current_width) const;
  // The outer corner last asked for, while it is not yet confirmed by the window system.
  std::optional<Point> AskedOuterPos() const { return m_asked_pos; }
  // The client rectangle last asked for: `client` moved and sized as asked, where asked.
  Rect ClientWish(const Rect& client) const;
  // The outer corner of a window whose client corner the window system has at `client_at`.
  Point OuterPosOfClientAt(Point client_at) const;

  // The client corner asked for and not yet where the window system has the window. A move
  // reported meanwhile is no move of the user's or the window manager's: judged by the placement
  // rules, an older place reported late would be taken for one and asked for, undoing the newer
  // request.
  std::optional<Point> ClientAtOnItsWay() const { return m_expected_at; }

  // True while the window's geometry is on its way: shown and not framed, something kept, or
  // the window system not having the wish (`server_has_wish`, where it can be asked).
  bool Settling(std::optional<bool> server_has_wish) const;

  // The window system's client rectangle compared with the wish in a quiet moment: true when
  // the wish is to be asked for again (it differed twice in a row, so no request is still on
  // its way). Once the window system has the wish, the wish is forgotten.
  bool ShouldAskAgain(bool server_has_wish);

  // Where a window standing at `placed` goes back to once its native window is made anew: the
  // place last asked for when it stands within a frame's width of it (the toolkit's and the
  // window system's views can both be a frame off after a re-creation), else `placed`.
  Point PlaceToKeep(Point placed) const;

 private:
  bool m_visible = false;
  bool m_frameless = false;
  bool m_no_window_manager = false;
  std::optional<FrameMargins> m_frame;
  std::optional<Size> m_pending_size;     // outer size asked for before the frame was known
  std::optional<Point> m_pending_pos;     // outer corner asked for before the frame was known
  std::optional<Point> m_asked_pos;       // outer corner last asked for
  std::optional<Size> m_asked_client;     // client size last asked for
  std::optional<Size> m_expected_client;  // a client size asked for and not yet reported
  std::optional<Point> m_expected_at;     // a client corner asked for, not yet where asked
  int m_mismatches = 0;
};

// Under a scale factor one of the toolkit's pixels is `scale` of the screen's, mapped from the
// screen's `origin`. A rectangle in the screen's pixels and one in the toolkit's:

// Whether `device` is `logical`: a difference smaller than one of the toolkit's pixels is none.
bool DeviceRectMatches(const Rect& device, const Rect& logical, double scale, Point origin);
// `logical` in the screen's pixels, and back, each rounded to the nearest pixel.
Rect ToDevice(const Rect& logical, double scale, Point origin);
Rect FromDevice(const Rect& device, double scale, Point origin);
