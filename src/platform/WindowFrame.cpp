#include "platform/WindowFrame.h"

#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace platform {
namespace {
constexpr char kPending[] = "tarnwickPendingOuterSize";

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
  window->resize(outer_w - extra.width(), outer_h - extra.height());
  if (FrameKnown(window)) {
    window->setProperty(kPending, QVariant());
  } else {
    window->setProperty(kPending, QSize(outer_w, outer_h));
    // Frames arrive asynchronously: look again shortly in case no event reports them.
    for (const int ms : {50, 250, 1000}) {
      QTimer::singleShot(ms, window, [window] { ApplyPendingOuterSize(window); });
    }
  }
}

void ApplyPendingOuterSize(QWidget* window) {
  const QVariant pending = window->property(kPending);
  if (!pending.isValid() || !FrameKnown(window)) return;
  window->setProperty(kPending, QVariant());
  const QSize outer = pending.toSize();
  window->resize(outer - FrameExtra(window));
}

void SetWindowFlagsKeepingPlace(QWidget* window, Qt::WindowFlags flags) {
  if (window->windowFlags() == flags) return;
  const QPoint outer_pos = window->frameGeometry().topLeft();
  const QSize client = window->size();
  const bool visible = window->isVisible();
  window->setWindowFlags(flags);
  window->resize(client);
  window->move(outer_pos);
  if (visible) window->show();
}

void SetWindowFlagKeepingPlace(QWidget* window, Qt::WindowType flag, bool on) {
  Qt::WindowFlags flags = window->windowFlags();
  flags.setFlag(flag, on);
  SetWindowFlagsKeepingPlace(window, flags);
}

}  // namespace platform
