#include "platform/ContextMenuKey.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

namespace platform {
namespace {

// Sees every key before its widget does and answers Shift+F10 with the request the Menu key
// makes: to the focused widget, at its text cursor (or its top-left corner), without modifiers.
// Left unanswered by that widget, the request goes on to its parents as any context menu does.
class ShiftF10Filter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier) return false;
    auto* target = qobject_cast<QWidget*>(watched);
    // An open menu keeps its keys.
    if (!target || QApplication::activePopupWidget() || !target->isEnabled()) return false;
    const QPoint pos = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, pos, target->mapToGlobal(pos),
                              Qt::NoModifier);
    QApplication::sendEvent(target, &request);
    return true;
  }
};

}  // namespace

void OpenContextMenusOnShiftF10() {
  static ShiftF10Filter* filter = nullptr;
  if (filter) return;
  filter = new ShiftF10Filter(qApp);
  qApp->installEventFilter(filter);
}

}  // namespace platform
