#include "platform/WindowFrame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <optional>

#ifdef TARNWICK_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace platform {
namespace {
constexpr char kPending[] = "tarnwickPendingOuterSize";
constexpr char kPendingPos[] = "tarnwickPendingOuterPos";
constexpr char kExpectedSize[] = "tarnwickExpectedSize";
constexpr char kTargetPos[] = "tarnwickTargetPos";
constexpr char kTargetSize[] = "tarnwickTargetSize";
constexpr char kNoFrame[] = "tarnwickNoFrame";

QSize FrameExtra(const QWidget* w) { return w->frameGeometry().size() - w->size(); }

// The client rectangle in root coordinates as the X server has it, where the program runs on
// X11; nothing elsewhere.
std::optional<QRect> ServerClientRect(const QWidget* w) {
#ifdef TARNWICK_HAVE_XCB
  if (!w->isVisible() || !w->windowHandle()) return std::nullopt;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return std::nullopt;
  xcb_connection_t* c = x11->connection();
  const auto id = static_cast<xcb_window_t>(w->winId());
  std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
  if (!geometry) return std::nullopt;
  std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> origin(
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, geometry->root, 0, 0),
                                      nullptr),
      &std::free);
  if (!origin) return std::nullopt;
  return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
#else
  (void)w;
  return std::nullopt;
#endif
}

// A window has a frame to wait for unless it is frameless.
bool FrameKnown(const QWidget* w) {
  if (w->windowFlags().testFlag(Qt::FramelessWindowHint)) return true;
  // Without a window manager no frame ever comes.
  if (w->property(kNoFrame).isValid()) return w->isVisible();
  return w->isVisible() && !FrameExtra(w).isNull();
}
}  // namespace

Rect OuterRect(const QWidget* window) {
  const QRect r = window->frameGeometry();
  return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

void ResizeOuter(QWidget* window, int outer_w, int outer_h) {
  const QSize extra = FrameExtra(window);
  ResizeClient(window, QSize(outer_w - extra.width(), outer_h - extra.height()));
  if (FrameKnown(window)) {
    window->setProperty(kPending, QVariant());
  } else {
    window->setProperty(kPending, QSize(outer_w, outer_h));
  }
}

void MoveOuter(QWidget* window, QPoint outer_top_left) {
  window->setProperty(kTargetPos, outer_top_left);
  if (!window->isVisible() || !FrameKnown(window)) {
    window->move(outer_top_left);
    window->setProperty(kPendingPos, QVariant(outer_top_left));
    return;
  }
  window->setProperty(kPendingPos, QVariant());
  // Placed by its client rectangle. Qt asks for a frame position by the window's gravity, and
  // the window manager reads the gravity last announced, which Qt changes between requests; a
  // client position means the same to every window manager.
  const QPoint client_offset = window->geometry().topLeft() - window->frameGeometry().topLeft();
  window->setGeometry(QRect(outer_top_left + client_offset, window->size()));
}

bool HasPendingOuterGeometry(const QWidget* window) {
  return window->property(kPending).isValid() || window->property(kPendingPos).isValid();
}

void ApplyPendingOuterGeometry(QWidget* window) {
  if (!HasPendingOuterGeometry(window) || !FrameKnown(window)) return;
  const QVariant size = window->property(kPending);
  const QVariant pos = window->property(kPendingPos);
  window->setProperty(kPending, QVariant());
  window->setProperty(kPendingPos, QVariant());
  if (size.isValid()) ResizeClient(window, size.toSize() - FrameExtra(window));
  if (pos.isValid()) MoveOuter(window, pos.toPoint());
}

namespace {
// The client rectangle the program last asked for: its last place and size where it asked for
// them, Qt's geometry otherwise.
QRect ClientWish(const QWidget* w) {
  QRect wish = w->geometry();
  const QVariant target = w->property(kTargetPos);
  if (target.isValid()) {
    wish.moveTopLeft(target.toPoint() + (wish.topLeft() - w->frameGeometry().topLeft()));
  }
  const QVariant target_size = w->property(kTargetSize);
  if (target_size.isValid()) wish.setSize(target_size.toSize());
  return wish;
}
}  // namespace

bool IsSettling(const QWidget* window) {
  if (!window->isVisible()) return false;
  if (!FrameKnown(window) || HasPendingOuterGeometry(window)) return true;
  const std::optional<QRect> truth = ServerClientRect(window);
  return truth && *truth != ClientWish(window);
}

void WaitUntilSettled(QWidget* window, int max_ms) {
  QElapsedTimer timer;
  timer.start();
  // Sleeps until something happens instead of spinning: the window manager's answer comes as
  // events, and the tick wakes the wait often enough to keep the time limit.
  QTimer tick;
  tick.start(10);
  while (IsSettling(window) && timer.elapsed() < max_ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
}

namespace {
// Looks at the frame on every move, resize and show of the window, and for a few seconds after
// each show, since some frame changes come with no event at all.
class FrameWatcher : public QObject {
 public:
  FrameWatcher(QWidget* window, std::function<void()> on_change)
      : QObject(window), m_window(window), m_on_change(std::move(on_change)) {
    m_ticks.setInterval(100);
    connect(&m_ticks, &QTimer::timeout, this, [this] {
      // Only in quiet moments: while notifications come, the window system is not stuck.
      if (m_events_since_tick == 0 && m_window->isVisible() && m_painted) Reconcile();
      m_events_since_tick = 0;
      Look();
      if (--m_ticks_left > 0) return;
      m_ticks.stop();
      // Shown for a while and still no frame: no window manager frames this window.
      if (m_window->isVisible() && !FrameKnown(m_window)) {
        m_window->setProperty(kNoFrame, true);
        m_on_change();
      }
    });
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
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
        m_mismatches = 0;
        // After the window's own handling of the event.
        QTimer::singleShot(0, this, [this] { Look(); });
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Look() {
    // Not before the first paint: until the window is mapped the window manager may still place
    // it, ignoring requests made meanwhile.
    if (!m_window->isVisible() || !m_painted) return;
    const QMargins margins(m_window->geometry().left() - m_window->frameGeometry().left(),
                           m_window->geometry().top() - m_window->frameGeometry().top(),
                           m_window->frameGeometry().right() - m_window->geometry().right(),
                           m_window->frameGeometry().bottom() - m_window->geometry().bottom());
    if (margins == m_last) return;
    m_last = margins;
    m_on_change();
  }

  // Some window managers drop or bend a request made while they settle a new window, and then
  // send no notification: Qt keeps believing a geometry the window does not have. When the X
  // server's answer differs from the program's last wish (the place and size it last asked for)
  // twice in a row, so not a request still on its way, the wish is asked for again, a pixel off
  // first, since Qt sends nothing for a geometry it believes the window has already.
  void Reconcile() {
    // Until the frame is known, the wish itself is not yet known in client terms.
    if (!FrameKnown(m_window) || HasPendingOuterGeometry(m_window)) return;
    const std::optional<QRect> truth = ServerClientRect(m_window);
    if (!truth) return;
    const QRect wish = ClientWish(m_window);
    if (*truth == wish) {
      m_window->setProperty(kTargetPos, QVariant());
      m_window->setProperty(kTargetSize, QVariant());
      m_mismatches = 0;
      return;
    }
    if (++m_mismatches < 2) return;
    m_mismatches = 0;
    m_window->setGeometry(wish.adjusted(0, 1, 0, 1));
    m_window->setGeometry(wish);
  }

  QWidget* m_window;
  std::function<void()> m_on_change;
  int m_mismatches = 0;
  int m_events_since_tick = 0;
  QTimer m_ticks;
  int m_ticks_left = 0;
  bool m_painted = false;
  QMargins m_last;
};
}  // namespace

void WatchFrame(QWidget* window, std::function<void()> on_change) {
  new FrameWatcher(window, std::move(on_change));
}

void ResizeClient(QWidget* window, QSize client) {
  window->setProperty(kTargetSize, client);
  if (window->isVisible() && window->size() != client) {
    window->setProperty(kExpectedSize, client);
    QTimer::singleShot(2000, window, [window, client] {
      if (window->property(kExpectedSize) == QVariant(client)) {
        window->setProperty(kExpectedSize, QVariant());
      }
    });
  } else {
    window->setProperty(kExpectedSize, QVariant());
  }
  window->resize(client);
}

int SettledClientWidth(const QWidget* window) {
  const QVariant expected = window->property(kExpectedSize);
  return expected.isValid() ? expected.toSize().width() : window->width();
}

bool NoteResize(QWidget* window) {
  const QVariant expected = window->property(kExpectedSize);
  if (!expected.isValid()) return false;
  if (expected.toSize() != window->size()) return true;
  window->setProperty(kExpectedSize, QVariant());
  return false;
}

void SetWindowFlagsKeepingPlace(QWidget* window, Qt::WindowFlags flags) {
  if (window->windowFlags() == flags) return;
  const QPoint outer_pos = window->frameGeometry().topLeft();
  const QSize client = window->size();
  const bool visible = window->isVisible();
  window->setWindowFlags(flags);
  window->resize(client);
  // The new native window is framed anew, so the position waits for the frame as at start-up.
  MoveOuter(window, outer_pos);
  if (visible) window->show();
}

void SetWindowFlagKeepingPlace(QWidget* window, Qt::WindowType flag, bool on) {
  Qt::WindowFlags flags = window->windowFlags();
  flags.setFlag(flag, on);
  SetWindowFlagsKeepingPlace(window, flags);
}

}  // namespace platform
