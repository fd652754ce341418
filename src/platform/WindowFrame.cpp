#include "platform/WindowFrame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <optional>

#include "platform/Desktop.h"
#include "platform/XServer.h"

namespace platform {
namespace {
double ScaleOf(const QWidget* w) {
  return w->windowHandle() ? w->windowHandle()->devicePixelRatio() : 1.0;
}

Point OriginOf(const QWidget* w) {
  const QPoint origin = w->screen() ? w->screen()->geometry().topLeft() : QPoint();
  return {origin.x(), origin.y()};
}

Rect ToRect(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

// Mapped and drawn on: the window system has the window on the screen.
bool OnScreen(const QWidget* w) { return w->windowHandle() && w->windowHandle()->isExposed(); }
}  // namespace

WindowFrame::WindowFrame(QWidget* window, bool can_place, Rule rule)
    : QObject(window), m_window(window), m_can_place(can_place), m_rule(std::move(rule)) {
  m_ticks.setInterval(100);
  connect(&m_ticks, &QTimer::timeout, this, &WindowFrame::Tick);
  window->installEventFilter(this);
}

void WindowFrame::Sync() const {
  m_place.SetVisible(m_window->isVisible());
  // A size asked for has arrived once the X server has it. Qt's own resize event comes at once
  // and proves nothing: the window manager can still answer with the size before, and then a
  // place judged by the size the window had would be a frame's width off.
  if (const std::optional<Size> asked = m_place.ClientOnItsWay()) {
    if (const std::optional<QRect> server = ServerClientRect(m_window)) {
      const double scale = ScaleOf(m_window);
      if (std::abs(server->width() - asked->width * scale) < scale &&
          std::abs(server->height() - asked->height * scale) < scale)
        m_place.ClientReported(*asked);
    }
  }
  const bool frameless = m_window->windowFlags().testFlag(Qt::FramelessWindowHint);
  m_place.SetFrameless(frameless);
  if (frameless) return;
  // What Qt believes: its frame geometry less the client rectangle it asked for last.
  const QRect frame = m_window->frameGeometry();
  const QRect client = m_window->geometry();
  m_place.ReportFrame({client.left() - frame.left(), client.top() - frame.top(),
                       frame.right() - client.right(), frame.bottom() - client.bottom()});
}

Rect WindowFrame::Outer() const {
  Sync();
  return m_place.Outer(ToRect(m_window->geometry()));
}

Size WindowFrame::FrameSize() const {
  Sync();
  const FrameMargins f = m_place.Frame();
  return {f.left + f.right, f.top + f.bottom};
}

QSize WindowFrame::WantedOuterSize() const {
  Sync();
  const Size s = m_place.WantedOuterSize({m_window->width(), m_window->height()});
  return {s.width, s.height};
}

QPoint WindowFrame::PlacedOuterPos() const {
  Sync();
  if (const std::optional<QRect> server = ServerClientRect(m_window)) {
    const Rect truth = FromDevice(ToRect(*server), ScaleOf(m_window), OriginOf(m_window));
    const Point p = m_place.OuterPosOfClientAt({truth.left, truth.top});
    return {p.x, p.y};
  }
  const Rect outer = Outer();
  return {outer.left, outer.top};
}

std::optional<QPoint> WindowFrame::AskedOuterPos() const {
  const std::optional<Point> asked = m_place.AskedOuterPos();
  if (!asked) return std::nullopt;
  return QPoint(asked->x, asked->y);
}

void WindowFrame::ResizeOuter(int outer_w, int outer_h) {
  Sync();
  const Size client = m_place.ResizeOuter({outer_w, outer_h});
  ResizeClient({client.width, client.height});
}

void WindowFrame::MoveOuter(QPoint outer_top_left) {
  Sync();
  Carry(m_place.MoveOuter({outer_top_left.x(), outer_top_left.y()}));
}

void WindowFrame::Carry(const PlaceRequest& request) {
  if (request.client_size) ResizeClient({request.client_size->width, request.client_size->height});
  if (request.outer_pos) m_window->move(request.outer_pos->x, request.outer_pos->y);
  if (request.client_pos) {
    ExpectClientAt(*request.client_pos);
    m_window->setGeometry(
        QRect(QPoint(request.client_pos->x, request.client_pos->y), m_window->size()));
  }
}

WindowFrame::SavedBounds WindowFrame::BoundsToSave() const {
  const Rect outer = Outer();
  SavedBounds saved{std::nullopt, {outer.right - outer.left, outer.bottom - outer.top}};
  if (m_can_place) {
    const QPoint placed = PlacedOuterPos();
    saved.place = Point{placed.x(), placed.y()};
  }
  return saved;
}

bool WindowFrame::HasPendingOuterGeometry() const { return m_place.HasPending(); }

std::optional<bool> WindowFrame::ServerHasWish() const {
  const std::optional<QRect> server = ServerClientRect(m_window);
  if (!server) return std::nullopt;
  return DeviceRectMatches(ToRect(*server), m_place.ClientWish(ToRect(m_window->geometry())),
                           ScaleOf(m_window), OriginOf(m_window));
}

bool WindowFrame::IsSettling() const {
  Sync();
  if (!m_place.Visible()) return false;
  if (!m_place.FrameKnown() || m_place.HasPending()) return true;
  return m_place.Settling(ServerHasWish());
}

void WindowFrame::WaitUntilSettled(int max_ms) {
  QElapsedTimer timer;
  timer.start();
  // Sleeps until something happens instead of spinning: the window manager's answer comes as
  // events, and the tick wakes the wait often enough to keep the time limit.
  QTimer tick;
  tick.start(10);
  while (IsSettling() && timer.elapsed() < max_ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
}

void WindowFrame::ResizeClient(QSize client) {
  Sync();
  const QSize current = m_window->size();
  m_place.AskClient({client.width(), client.height()}, {current.width(), current.height()});
  if (m_window->isVisible() && current != client) {
    QTimer::singleShot(2000, this, [this, client] {
      m_place.ExpectationExpired({client.width(), client.height()});
    });
  }
  m_window->resize(client);
}

int WindowFrame::SettledClientWidth() const {
  return m_place.SettledClientWidth(m_window->width());
}

void WindowFrame::SetWindowFlagsKeepingPlace(Qt::WindowFlags flags) {
  if (m_window->windowFlags() == flags) return;
  // Not Qt's belief of the place: after an earlier re-creation it can be a frame's width off
  // while the window itself stands where it was put. A window the user or the window manager
  // moved since stands where it is.
  const QPoint placed = PlacedOuterPos();
  const Point keep = m_place.PlaceToKeep({placed.x(), placed.y()});
  const QSize client = m_window->size();
  const bool visible = m_window->isVisible();
  m_window->setWindowFlags(flags);
  m_place.ForgetFrame();
  m_window->resize(client);
  // The new native window is framed anew, so the position waits for the frame as at start-up.
  MoveOuter(QPoint(keep.x, keep.y));
  if (visible) m_window->show();
  // Some window managers (mutter) drop the above state when the frame of a shown window changes;
  // it is asked for again once the window is back.
  if (visible && flags.testFlag(Qt::WindowStaysOnTopHint)) {
    QTimer::singleShot(200, this, [this] {
      if (m_window->isVisible() && m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        AskToStayAbove(m_window);
    });
  }
}

void WindowFrame::SetWindowFlagKeepingPlace(Qt::WindowType flag, bool on) {
  Qt::WindowFlags flags = m_window->windowFlags();
  flags.setFlag(flag, on);
  SetWindowFlagsKeepingPlace(flags);
}

void WindowFrame::ExpectClientAt(Point client_at) {
  if (!m_window->isVisible()) return;
  m_place.AskClientAt(client_at);
  QTimer::singleShot(2000, this, [this, client_at] { m_place.ClientAtExpired(client_at); });
}

bool WindowFrame::MoveOnItsWay() {
  const std::optional<Point> at = m_place.ClientAtOnItsWay();
  if (!at) return false;
  const std::optional<QRect> server = ServerClientRect(m_window);
  // Where the window system cannot be asked, the corner asked for counts as there. Compared in
  // the screen's pixels: under a scale factor a corner differs by less than one of Qt's pixels.
  const double scale = ScaleOf(m_window);
  const Rect wanted = ToDevice({at->x, at->y, at->x, at->y}, scale, OriginOf(m_window));
  if (!server ||
      (std::abs(server->x() - wanted.left) < scale && std::abs(server->y() - wanted.top) < scale))
    m_place.ClientSeenAt(*at);
  return m_place.ClientAtOnItsWay().has_value();
}

// Moves by the user or the window manager are corrected once they have happened: deferred, and
// worked out again then, since a move from inside the notification may not stick. Any number of
// moves meanwhile make one correction, worked out from where the window is when it runs.
void WindowFrame::CorrectPosition() {
  if (!m_rule || m_correction_due) return;
  m_correction_due = true;
  QTimer::singleShot(0, this, [this] { RunCorrection(); });
}

void WindowFrame::RunCorrection() {
  // A position still waiting for the frame is the program's own, already corrected.
  if (m_place.HasPending()) {
    m_correction_due = false;
    return;
  }
  // While the place asked for last is on its way, a move reported can be the window system's
  // answer to an older request: judged by the rule, that older place would be asked for again.
  if ((m_hold && m_hold()) || MoveOnItsWay()) {
    QTimer::singleShot(50, this, [this] { RunCorrection(); });
    return;
  }
  m_correction_due = false;
  // Judged from where the window system has the window: Qt's belief can be an older report
  // that arrived after a newer one.
  const QPoint placed = PlacedOuterPos();
  const Point p = m_rule({placed.x(), placed.y()});
  if (p.x != placed.x() || p.y != placed.y()) MoveOuter(QPoint(p.x, p.y));
}

void WindowFrame::FrameChanged() {
  Sync();
  Carry(m_place.TakePending());
  CorrectPosition();
}

// Looks at the frame on every move, resize and show of the window, and for a few seconds after
// each show, since some frame changes come with no event at all.
bool WindowFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_window) return false;
  switch (event->type()) {
    case QEvent::Show:
      m_ticks_left = 50;
      m_ticks.start();
      [[fallthrough]];
    case QEvent::Paint:
      if (m_painted) break;
      m_painted = true;
      QTimer::singleShot(0, this, [this] { Look(); });
      break;
    case QEvent::Hide:
      m_painted = false;
      break;
    case QEvent::Move:
    case QEvent::Resize:
      ++m_events_since_tick;
      m_place.NoteMoveOrResize();
      if (event->type() == QEvent::Resize) {
        // Where the X server can be asked, Sync compares its size instead.
        if (!ServerClientRect(m_window))
          m_place.ClientReported({m_window->width(), m_window->height()});
      } else {
        CorrectPosition();
      }
      // After the window's own handling of the event.
      QTimer::singleShot(0, this, [this] { Look(); });
      break;
    default:
      break;
  }
  return false;
}

void WindowFrame::Look() {
  // Not before the first paint: until the window is mapped the window manager may still place
  // it, ignoring requests made meanwhile.
  if (!m_window->isVisible() || !m_painted) return;
  Sync();
  std::optional<FrameMargins> known;
  if (m_place.FrameKnown()) known = m_place.Frame();
  if (known == m_last_known && !(known && m_place.HasPending())) return;
  m_last_known = known;
  FrameChanged();
}

void WindowFrame::Tick() {
  // Only in quiet moments: while notifications come, the window system is not stuck.
  if (m_events_since_tick == 0 && m_window->isVisible() && m_painted) Reconcile();
  m_events_since_tick = 0;
  Look();
  // The count runs only while the window is on the screen. A show can be held up before the
  // window is mapped (a box opened from its show handler waits for the user), and until it is
  // mapped no window manager has framed it.
  if (m_window->isVisible() && !OnScreen(m_window)) return;
  if (--m_ticks_left > 0) return;
  m_ticks.stop();
  // On the screen for a while and still no frame: no window manager frames this window.
  Sync();
  if (m_window->isVisible() && !m_place.FrameKnown()) {
    m_place.NoWindowManager();
    Look();
  }
}

// Some window managers drop or bend a request made while they settle a new window, and then send
// no notification: Qt keeps believing a geometry the window does not have. When the X server's
// answer differs from the program's last wish (the place and size it last asked for) twice in a
// row, so not a request still on its way, the X server is asked for the wish again.
void WindowFrame::Reconcile() {
  Sync();
  if (!m_place.FrameKnown() || m_place.HasPending()) return;
  const std::optional<bool> has = ServerHasWish();
  if (!has) return;
  if (!m_place.ShouldAskAgain(*has)) return;
  const Rect wish = m_place.ClientWish(ToRect(m_window->geometry()));
  ExpectClientAt({wish.left, wish.top});
  // Root coordinates of the client, as Qt asks for them (the window's gravity is static).
  AskServerFor(m_window, ToDevice(wish, ScaleOf(m_window), OriginOf(m_window)));
}

}  // namespace platform
