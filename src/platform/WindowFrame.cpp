#include "platform/WindowFrame.h"

#include <QEvent>
#include <QMargins>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace platform {
namespace {
constexpr char kPending[] = "tarnwickPendingOuterSize";
constexpr char kPendingPos[] = "tarnwickPendingOuterPos";
constexpr char kExpectedSize[] = "tarnwickExpectedSize";
constexpr char kSettling[] = "tarnwickSettling";

QSize FrameExtra(const QWidget* w) { return w->frameGeometry().size() - w->size(); }

// A window has a frame to wait for unless it is frameless.
bool FrameKnown(const QWidget* w) {
  if (w->windowFlags().testFlag(Qt::FramelessWindowHint)) return true;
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
  if (size.isValid()) {
    ResizeClient(window, size.toSize() - FrameExtra(window));
  }
  if (!pos.isValid()) return;
  const QPoint target = pos.toPoint();
  MoveOuter(window, target);
  window->setProperty(kSettling, true);
  // Some window managers drop a position asked for while they are still settling a new window,
  // without telling: ask once more a little later, unless the window has been moved meanwhile.
  // The request differs by a pixel first, since Qt sends nothing for a position it believes.
  QTimer::singleShot(300, window, [window, target] {
    window->setProperty(kSettling, QVariant());
    if (!window->isVisible() || window->frameGeometry().topLeft() != target) return;
    MoveOuter(window, target + QPoint(0, 1));
    MoveOuter(window, target);
  });
}

bool IsSettling(const QWidget* window) {
  return HasPendingOuterGeometry(window) || window->property(kSettling).isValid();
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
      Look();
      if (--m_ticks_left <= 0) m_ticks.stop();
    });
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
        m_ticks_left = 30;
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

  QWidget* m_window;
  std::function<void()> m_on_change;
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
