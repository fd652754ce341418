#pragma once

#include <QPoint>
#include <QSize>
#include <Qt>
#include <functional>
#include <optional>

#include "geometry/Geometry.h"

class QWidget;

namespace platform {

// The program's sizes and positions are outer bounds (frame included); Qt sizes the client and
// learns the frame only once the window manager has framed the window.

// Outer bounds of a window as a core rectangle.
Rect OuterRect(const QWidget* window);

// The outer size the window is on its way to: a size asked for and not yet reported counts, so
// a rule judging a place does not use a size the window is about to leave.
QSize WantedOuterSize(const QWidget* window);

// The outer top-left corner where the window stands. On X11 it is read from the X server: after a
// re-created window was framed anew, Qt's own idea of the place can stay a frame's width off.
QPoint PlacedOuterPos(const QWidget* window);

// The outer top-left corner the program last asked for (MoveOuter), where it asked for one.
std::optional<QPoint> AskedOuterPos(const QWidget* window);

// Sets the outer size. Until the window manager has framed the window the frame is unknown, so
// the request is kept and applied again once the frame is known (ApplyPendingOuterSize).
void ResizeOuter(QWidget* window, int outer_w, int outer_h);

// Moves the outer top-left corner there; before the frame is known the request is kept too,
// since a window placed before it was framed lands a frame's width off.
void MoveOuter(QWidget* window, QPoint outer_top_left);

// Re-applies a kept outer size and position once the frame is known; windows call it from their
// move, resize and show handling. Harmless when nothing is pending.
void ApplyPendingOuterGeometry(QWidget* window);
bool HasPendingOuterGeometry(const QWidget* window);

// True while the window's first geometry is still on its way to the window manager: what it
// reports of its place then may not be where it ends.
bool IsSettling(const QWidget* window);

// Runs the event loop until the window has settled, or `max_ms` have passed.
void WaitUntilSettled(QWidget* window, int max_ms);

// Sets the client size and remembers it until the window reports it (or 2 s pass): on X11,
// reports of older sizes can arrive after a newer request, and a request made in answer to such
// a report would carry its old width and position with it.
void ResizeClient(QWidget* window, QSize client);

// The client width last asked for while it is still on its way, else the current width.
int SettledClientWidth(const QWidget* window);

// Windows call it from their resize event: once the size last asked for is reported, the window
// no longer waits for it (older sizes reported before it leave the wait on).
void NoteResize(QWidget* window);

// Calls `on_change` whenever the frame the window manager put around the window changes (it is
// learnt asynchronously, sometimes without any move or resize event): the window then applies a
// kept outer size and corrects its position.
void WatchFrame(QWidget* window, std::function<void()> on_change);

// Changes the window flags (stay on top, frameless), which re-creates the native window on X11:
// the outer position, the client size and the visibility are put back.
void SetWindowFlagsKeepingPlace(QWidget* window, Qt::WindowFlags flags);
void SetWindowFlagKeepingPlace(QWidget* window, Qt::WindowType flag, bool on);

}  // namespace platform
