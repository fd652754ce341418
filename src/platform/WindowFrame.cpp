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
constexpr char kExpectedWidth[] = "tarnwickExpectedWidth";

void ExpectClientWidth(QWidget* w, int width) {
  if (!w->isVisible() || w->width() == width) {
    w->setProperty(kExpectedWidth, QVariant());
    return;
  }
  w->setProperty(kExpectedWidth, width);
  QTimer::singleShot(2000, w, [w, width] {
    if (w->property(kExpectedWidth) == QVariant(width)) w->setProperty(kExpectedWidth, QVariant());
  });
}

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
  ExpectClientWidth(window, outer_w - extra.width());
  window->resize(outer_w - extra.width(), outer_h - extra.height());
  if (FrameKnown(window)) {
    window->setProperty(kPending, QVariant());
  } else {
    window->setProperty(kPending, QSize(outer_w, outer_h));
  }
}

void MoveOuter(QWidget* window, QPoint outer_top_left) {
  window->move(outer_top_left);
  window->setProperty(kPendingPos, FrameKnown(window) ? QVariant() : QVariant(outer_top_left));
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
    const QSize client = size.toSize() - FrameExtra(window);
    ExpectClientWidth(window, client.width());
    window->resize(client);
  }
  if (pos.isValid()) window->move(pos.toPoint());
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
    if (!m_window->isVisible()) return;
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
  QMargins m_last;
};
}  // namespace

void WatchFrame(QWidget* window, std::function<void()> on_change) {
  new FrameWatcher(window, std::move(on_change));
}

int SettledClientWidth(const QWidget* window) {
  const QVariant expected = window->property(kExpectedWidth);
  return expected.isValid() ? expected.toInt() : window->width();
}

void NoteResize(QWidget* window) {
  if (window->property(kExpectedWidth) == QVariant(window->width())) {
    window->setProperty(kExpectedWidth, QVariant());
  }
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
