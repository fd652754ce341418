#include "platform/WindowFrame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <cstring>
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

// The outer bounds. A frameless window has none: some window managers (mutter) keep announcing
// the extents of the frame they took away, and Qt would count them.
QRect Outer(const QWidget* w) {
  return w->windowFlags().testFlag(Qt::FramelessWindowHint) ? w->geometry() : w->frameGeometry();
}

QSize FrameExtra(const QWidget* w) { return Outer(w).size() - w->size(); }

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

// Whether the X server's client rectangle, in the screen's own pixels, is the one the program
// asked for, in Qt's pixels. Under a scale factor one of Qt's pixels is several of the screen's
// (Qt maps them from the screen's origin), so a difference smaller than that is none.
bool ServerHas(const QWidget* w, const QRect& server, const QRect& wish) {
  const QWindow* handle = w->windowHandle();
  const qreal f = handle ? handle->devicePixelRatio() : 1.0;
  const QPoint origin = w->screen() ? w->screen()->geometry().topLeft() : QPoint();
  const auto near = [f](qreal device, qreal wanted) { return std::abs(device - wanted) < f; };
  return near(server.x(), origin.x() + (wish.x() - origin.x()) * f) &&
         near(server.y(), origin.y() + (wish.y() - origin.y()) * f) &&
         near(server.width(), wish.width() * f) && near(server.height(), wish.height() * f);
}

// Asks the X server for the client rectangle `wish` (in Qt's pixels) directly. Qt sends nothing
// for a geometry it believes the window has, and a request it sent while the window manager was
// taking on a re-created window can be lost with Qt none the wiser.
void AskServerFor(const QWidget* w, const QRect& wish) {
#ifdef TARNWICK_HAVE_XCB
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection() || !w->windowHandle()) return;
  const qreal f = w->windowHandle()->devicePixelRatio();
  const QPoint origin = w->screen() ? w->screen()->geometry().topLeft() : QPoint();
  // Root coordinates of the client, as Qt asks for them (the window's gravity is static).
  const uint32_t values[] = {
      static_cast<uint32_t>(std::lround(origin.x() + (wish.x() - origin.x()) * f)),
      static_cast<uint32_t>(std::lround(origin.y() + (wish.y() - origin.y()) * f)),
      static_cast<uint32_t>(std::lround(wish.width() * f)),
      static_cast<uint32_t>(std::lround(wish.height() * f))};
  xcb_connection_t* c = x11->connection();
  xcb_configure_window(c, static_cast<xcb_window_t>(w->winId()),
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                           XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  xcb_flush(c);
#else
  (void)w;
  (void)wish;
#endif
}

// The X server's client rectangle in Qt's pixels (the inverse of ServerHas's mapping).
std::optional<QRect> ServerClientRectLogical(const QWidget* w) {
  const std::optional<QRect> server = ServerClientRect(w);
  if (!server) return std::nullopt;
  const QWindow* handle = w->windowHandle();
  const qreal f = handle ? handle->devicePixelRatio() : 1.0;
  const QPoint origin = w->screen() ? w->screen()->geometry().topLeft() : QPoint();
  return QRect(static_cast<int>(std::lround(origin.x() + (server->x() - origin.x()) / f)),
               static_cast<int>(std::lround(origin.y() + (server->y() - origin.y()) / f)),
               static_cast<int>(std::lround(server->width() / f)),
               static_cast<int>(std::lround(server->height() / f)));
}

// Asks an EWMH window manager to keep the window above others (_NET_WM_STATE add ABOVE).
void AskToStayAbove(const QWidget* w) {
#ifdef TARNWICK_HAVE_XCB
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection() || !w->windowHandle()) return;
  xcb_connection_t* c = x11->connection();
  const auto intern = [c](const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  };
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = static_cast<xcb_window_t>(w->winId());
  event.type = intern("_NET_WM_STATE");
  event.data.data32[0] = 1;  // add
  event.data.data32[1] = intern("_NET_WM_STATE_ABOVE");
  event.data.data32[3] = 1;  // from a normal application
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(c);
#else
  (void)w;
#endif
}

// Mapped and drawn on: the window system has the window on the screen.
bool OnScreen(const QWidget* w) { return w->windowHandle() && w->windowHandle()->isExposed(); }

// A window has a frame to wait for unless it is frameless.
bool FrameKnown(const QWidget* w) {
  if (w->windowFlags().testFlag(Qt::FramelessWindowHint)) return true;
  // Without a window manager no frame ever comes.
  if (w->property(kNoFrame).isValid()) return w->isVisible();
  return w->isVisible() && !FrameExtra(w).isNull();
}
}  // namespace

Rect OuterRect(const QWidget* window) {
  const QRect r = Outer(window);
  return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

QSize WantedOuterSize(const QWidget* window) {
  const QVariant pending = window->property(kPending);
  if (pending.isValid()) return pending.toSize();
  const QVariant expected = window->property(kExpectedSize);
  const QSize client = expected.isValid() ? expected.toSize() : window->size();
  return client + FrameExtra(window);
}

QPoint PlacedOuterPos(const QWidget* window) {
  const QPoint margins = window->geometry().topLeft() - Outer(window).topLeft();
  if (const std::optional<QRect> truth = ServerClientRectLogical(window))
    return truth->topLeft() - margins;
  return Outer(window).topLeft();
}

std::optional<QPoint> AskedOuterPos(const QWidget* window) {
  const QVariant target = window->property(kTargetPos);
  if (!target.isValid()) return std::nullopt;
  return target.toPoint();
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
    // A frameless window's outer place is its client's. Qt's move would add the frame margins
    // it last knew, which a window manager may still announce after the frame went (mutter).
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint)) {
      window->setGeometry(QRect(outer_top_left, window->size()));
    } else {
      window->move(outer_top_left);
    }
    window->setProperty(kPendingPos, QVariant(outer_top_left));
    return;
  }
  window->setProperty(kPendingPos, QVariant());
  // Placed by its client rectangle. Qt asks for a frame position by the window's gravity, and
  // the window manager reads the gravity last announced, which Qt changes between requests; a
  // client position means the same to every window manager.
  const QPoint client_offset = window->geometry().topLeft() - Outer(window).topLeft();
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
    wish.moveTopLeft(target.toPoint() + (wish.topLeft() - Outer(w).topLeft()));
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
  return truth && !ServerHas(window, *truth, ClientWish(window));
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
      // The count runs only while the window is on the screen. A show can be held up before the
      // window is mapped (a box opened from its show handler waits for the user), and until it
      // is mapped no window manager has framed it.
      if (m_window->isVisible() && !OnScreen(m_window)) return;
      if (--m_ticks_left > 0) return;
      m_ticks.stop();
      // On the screen for a while and still no frame: no window manager frames this window.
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
  // twice in a row, so not a request still on its way, the X server is asked for the wish again.
  void Reconcile() {
    // Until the frame is known, the wish itself is not yet known in client terms.
    if (!FrameKnown(m_window) || HasPendingOuterGeometry(m_window)) return;
    const std::optional<QRect> truth = ServerClientRect(m_window);
    if (!truth) return;
    const QRect wish = ClientWish(m_window);
    if (ServerHas(m_window, *truth, wish)) {
      m_window->setProperty(kTargetPos, QVariant());
      m_window->setProperty(kTargetSize, QVariant());
      m_mismatches = 0;
      return;
    }
    if (++m_mismatches < 2) return;
    m_mismatches = 0;
    AskServerFor(m_window, wish);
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

void NoteResize(QWidget* window) {
  const QVariant expected = window->property(kExpectedSize);
  if (expected.isValid() && expected.toSize() == window->size())
    window->setProperty(kExpectedSize, QVariant());
}

void SetWindowFlagsKeepingPlace(QWidget* window, Qt::WindowFlags flags) {
  if (window->windowFlags() == flags) return;
  // Not Qt's belief of the place: after an earlier re-creation it can be a frame's width off
  // while the window itself stands where it was put.
  // The place the program asked for last, where the window stands within a frame's width of it:
  // Qt's and the X server's view can both be a frame off after a re-creation. A window the user
  // or the window manager moved since stands where it is.
  QPoint outer_pos = PlacedOuterPos(window);
  const QVariant target = window->property(kTargetPos);
  if (target.isValid()) {
    const QPoint off = outer_pos - target.toPoint();
    const QPoint frame = window->geometry().topLeft() - window->frameGeometry().topLeft();
    if (std::abs(off.x()) <= frame.x() + 1 && std::abs(off.y()) <= frame.y() + 1)
      outer_pos = target.toPoint();
  }
  const QSize client = window->size();
  const bool visible = window->isVisible();
  window->setWindowFlags(flags);
  window->resize(client);
  // The new native window is framed anew, so the position waits for the frame as at start-up.
  MoveOuter(window, outer_pos);
  if (visible) window->show();
  // Some window managers (mutter) drop the above state when the frame of a shown window changes;
  // it is asked for again once the window is back.
  if (visible && flags.testFlag(Qt::WindowStaysOnTopHint)) {
    QTimer::singleShot(200, window, [window] {
      if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        AskToStayAbove(window);
    });
  }
}

void SetWindowFlagKeepingPlace(QWidget* window, Qt::WindowType flag, bool on) {
  Qt::WindowFlags flags = window->windowFlags();
  flags.setFlag(flag, on);
  SetWindowFlagsKeepingPlace(window, flags);
}

}  // namespace platform
