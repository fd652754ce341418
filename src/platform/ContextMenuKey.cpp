#include "platform/ContextMenuKey.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace platform {
namespace {

// Sees every key before its widget does and answers Shift+F10 with the request the Menu key
// makes: to the focused widget, at its text cursor (or its top-left corner), without modifiers.
// Left unanswered by that widget, the request goes on to its parents as any context menu does.
// A menu opened by such a request starts on its first item, as menus opened from the keyboard
// do elsewhere: a screen reader then hears the menu open and the item it stands on.
class ShiftF10Filter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ContextMenu:
        m_by_key = static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
        return false;
      case QEvent::MouseButtonPress:
        m_by_key = false;
        return false;
      case QEvent::Show:
        if (auto* menu = qobject_cast<QMenu*>(watched); menu && m_by_key) {
          m_by_key = false;
          // Once shown: opening a menu clears its active item.
          QTimer::singleShot(0, menu, [menu] { StartOnFirstItem(menu); });
        }
        return false;
      default:
        break;
    }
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

 private:
  // As the Down key does, which also leaves a first item's submenu closed.
  static void StartOnFirstItem(QMenu* menu) {
    if (!menu->isVisible() || menu->activeAction()) return;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(menu, &down);
  }

  bool m_by_key = false;  // the last context menu request came from the keyboard
};

}  // namespace

void OpenContextMenusOnShiftF10() {
  static ShiftF10Filter* filter = nullptr;
  if (filter) return;
  filter = new ShiftF10Filter(qApp);
  qApp->installEventFilter(filter);
}

}  // namespace platform
