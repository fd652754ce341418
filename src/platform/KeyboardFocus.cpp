/*
 * Clears a window's keyboard-focus mark when the mouse is pressed in it, through an
 * application-wide event filter that lets every event pass on. KeyboardFocusShown reads the same
 * window attribute, which Qt sets when the keyboard moves the focus.
 */
#include "platform/KeyboardFocus.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace platform {
namespace {

class ClickUnmarksFocus : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
      return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    QWidget* window = widget->window();
    if (!window->testAttribute(Qt::WA_KeyboardFocusChange)) return false;
    window->setAttribute(Qt::WA_KeyboardFocusChange, false);
    // The focused control drops its mark now, whether or not the click moves the focus.
    if (QWidget* focused = window->focusWidget()) focused->update();
    return false;
  }
};

}  // namespace

void HideFocusMarksAfterClicks() {
  static ClickUnmarksFocus* filter = nullptr;
  // Before the application exists the call does nothing and leaves the pointer null, so a later
  // call can still install the filter.
  if (filter || !qApp) return;
  filter = new ClickUnmarksFocus(qApp);
  qApp->installEventFilter(filter);
}

bool KeyboardFocusShown(const QWidget* widget) {
  return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

}  // namespace platform
