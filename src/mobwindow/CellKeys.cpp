/*
 * Lets plain Left and Right move a view's current cell within its row, through an event filter
 * that leaves other events to the view.
 */
#include "mobwindow/CellKeys.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace {

class CellKeys : public QObject {
 public:
  explicit CellKeys(QAbstractItemView* view) : QObject(view), m_view(view) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Arrows on the numeric keypad carry KeypadModifier, so it alone is allowed; with Shift, Ctrl
    // or Alt the view handles the key.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    int step = 0;
    if (key->key() == Qt::Key_Left) step = -1;
    if (key->key() == Qt::Key_Right) step = 1;
    const QModelIndex current = m_view->currentIndex();
    if (step == 0 || !current.isValid()) return false;
    const QModelIndex next = current.sibling(current.row(), current.column() + step);
    if (next.isValid()) {
      // NoUpdate moves the current index without touching the selection.
      m_view->selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
      m_view->scrollTo(next);
    }
    return true;
  }

 private:
  QAbstractItemView* m_view;
};

}  // namespace

void MoveAlongRowsByKeys(QAbstractItemView* view) { view->installEventFilter(new CellKeys(view)); }
