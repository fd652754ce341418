#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QTimer>
#include <Qt>
#include <functional>
#include <optional>

#include "geometry/Geometry.h"
#include "geometry/WindowPlace.h"

class QWidget;

namespace platform {

// A window's place on the desktop, owned by the window: it watches the window's moves, resizes,
// shows and frame, feeds what the window system reports to the window's WindowPlace, and carries
// out what that decides. The program's sizes and positions are outer bounds (frame included).
class WindowFrame : public QObject {
 public:
  // The place the placement rules give the window proposed at an outer corner.
  using Rule = std::function<Point(Point proposed)>;

  // Watches `window` for its whole life. With a rule, a move made by the user or the window
  // manager is corrected by it once it has happened, and so is the window's place once its
  // frame is known. `can_place`: whether the platform lets the program place its windows and
  // learn their places (Services::can_place_windows).
  WindowFrame(QWidget* window, bool can_place, Rule rule = {});

  // While `hold` answers true a correction waits (the mob window docks to the map window, and
  // waits while the map window settles).
  void HoldCorrectionsWhile(std::function<bool()> hold) { m_hold = std::move(hold); }

  // Outer bounds of the window.
  Rect Outer() const;

  // The frame's width and height together (left and right, top and bottom): none while it is
  // not known yet, and none for a frameless window.
  Size FrameSize() const;

  // The outer size the window is on its way to: a size asked for and not yet reported counts, so
  // a rule judging a place does not use a size the window is about to leave.
  QSize WantedOuterSize() const;

  // The outer top-left corner where the window stands. On X11 it is read from the X server: after
  // a re-created window was framed anew, Qt's own idea of the place can stay a frame's width off.
  QPoint PlacedOuterPos() const;

  // The outer top-left corner the program last asked for, where it asked for one.
  std::optional<QPoint> AskedOuterPos() const;

  // Sets the outer size; until the window manager has framed the window the request is kept and
  // asked for again once the frame is known.
  void ResizeOuter(int outer_w, int outer_h);

  // Moves the outer top-left corner there; before the frame is known the request is kept too,
  // since a window placed before it was framed lands a frame's width off.
  void MoveOuter(QPoint outer_top_left);

  bool HasPendingOuterGeometry() const;

  // The outer bounds to save at close: where the window stands (PlacedOuterPos) and its outer
  // size. Where the platform cannot tell the windows' places there is no place, and the stored
  // one stays: a place made up by Qt would open the next start where the user never put it.
  struct SavedBounds {
    std::optional<Point> place;
    Size size;
  };
  SavedBounds BoundsToSave() const;

  // True while the window's first geometry is still on its way to the window manager: what it
  // reports of its place then may not be where it ends.
  bool IsSettling() const;

  // Runs the event loop until the window has settled, or `max_ms` have passed.
  void WaitUntilSettled(int max_ms);

  // Sets the client size and remembers it until the window reports it (or 2 s pass): on X11,
  // reports of older sizes can arrive after a newer request, and a request made in answer to such
  // a report would carry its old width and position with it.
  void ResizeClient(QSize client);

  // The client width last asked for while it is still on its way, else the current width.
  int SettledClientWidth() const;

  // Changes the window flags (stay on top, frameless), which re-creates the native window on
  // X11: the outer position, the client size and the visibility are put back.
  void SetWindowFlagsKeepingPlace(Qt::WindowFlags flags);
  void SetWindowFlagKeepingPlace(Qt::WindowType flag, bool on);

  // Corrects the window's place by its rule once the events of the moment are handled: a move
  // from inside a move notification may not stick.
  void CorrectPosition();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Tells the place what the window system shows now: visibility, frameless style, frame.
  void Sync() const;
  void Carry(const PlaceRequest& request);
  std::optional<bool> ServerHasWish() const;
  // The frame became known or changed: what was kept is asked for, and the place corrected.
  void FrameChanged();
  // Notes a client corner the program asked for, on its way for at most 2 s.
  void ExpectClientAt(Point client_at);
  // True while the client corner asked for last is not yet where the window system has the
  // window.
  bool MoveOnItsWay();
  void RunCorrection();
  void Look();
  void Tick();
  void Reconcile();

  QWidget* m_window;
  bool m_can_place;
  Rule m_rule;
  std::function<bool()> m_hold;
  // Fed from const readers too: what the window system reports is no change the caller makes.
  mutable WindowPlace m_place;
  QTimer m_ticks;
  int m_ticks_left = 0;
  int m_events_since_tick = 0;
  bool m_painted = false;
  std::optional<FrameMargins> m_last_known;
  bool m_correction_due = false;  // a correction is scheduled or waiting
};

}  // namespace platform
