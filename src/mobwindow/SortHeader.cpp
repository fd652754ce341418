#include "mobwindow/SortHeader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include "platform/ScreenReader.h"

namespace {

// The header as a screen reader sees it: a column header named after the picked column, whose
// press action sorts by it.
class SortHeaderAccessible : public QAccessibleWidget {
 public:
  explicit SortHeaderAccessible(SortHeader* header)
      : QAccessibleWidget(header, QAccessible::ColumnHeader) {}

  QString text(QAccessible::Text t) const override {
    const auto* header = static_cast<const SortHeader*>(widget());
    if (t == QAccessible::Name && header->model()) return header->PickedName();
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction()) {
      static_cast<SortHeader*>(widget())->SortByPicked();
      return;
    }
    QAccessibleWidget::doAction(name);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name == pressAction()) return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(name);
  }
};

QAccessibleInterface* SortHeaderFactory(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String("SortHeader")) return nullptr;
  auto* header = qobject_cast<SortHeader*>(object);
  return header ? new SortHeaderAccessible(header) : nullptr;
}

}  // namespace

SortHeader::SortHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  static const bool installed = [] {
    QAccessible::installFactory(SortHeaderFactory);
    return true;
  }();
  (void)installed;
  // Tab reaches it; a click sorts without taking the focus from the rows.
  setFocusPolicy(Qt::TabFocus);
  // The old index may lie past the new last column, so the pick starts over, without an
  // announcement.
  connect(this, &QHeaderView::sectionCountChanged, this, [this] { m_picked = 0; });
}

void SortHeader::SortByPicked() {
  // With no columns m_picked is 0 and 0 < 0 fails, so nothing is emitted.
  if (m_picked >= 0 && m_picked < count()) emit sectionClicked(m_picked);
}

void SortHeader::Pick(int visual_index) {
  if (count() == 0) return;
  visual_index = std::clamp(visual_index, 0, count() - 1);
  const int logical = logicalIndex(visual_index);
  if (logical == m_picked) return;
  const int before = m_picked;
  m_picked = logical;
  if (before >= 0 && before < count()) updateSection(before);
  updateSection(m_picked);
  // Keep the picked column in view when the list is scrolled sideways.
  if (auto* view = qobject_cast<QAbstractItemView*>(parentWidget())) {
    if (view->model() && view->model()->rowCount() > 0) {
      const QModelIndex row =
          view->currentIndex().isValid() ? view->currentIndex() : view->model()->index(0, 0);
      view->scrollTo(view->model()->index(row.row(), m_picked));
    }
  }
  // Keeps a reader's copy of the name fresh; the change itself reaches readers without the new
  // name, so the picked column is announced.
  QAccessibleEvent renamed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&renamed);
  if (model()) platform::Announce(this, PickedName());
}

void SortHeader::keyPressEvent(QKeyEvent* event) {
  const int visual = visualIndex(m_picked);
  switch (event->key()) {
    case Qt::Key_Left:
      Pick(visual - 1);
      return;
    case Qt::Key_Right:
      Pick(visual + 1);
      return;
    case Qt::Key_Home:
      Pick(0);
      return;
    case Qt::Key_End:
      Pick(count() - 1);
      return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Space or Enter with Ctrl, Shift or the like goes to the base class; the keypad flag is let
      // through because the keypad's Enter carries it.
      if (event->modifiers() & ~Qt::KeypadModifier) break;
      SortByPicked();
      return;
    default:
      break;
  }
  QHeaderView::keyPressEvent(event);
}

void SortHeader::paintSection(QPainter* painter, const QRect& rect, int logical_index) const {
  QHeaderView::paintSection(painter, rect, logical_index);
  if (logical_index != m_picked || !hasFocus()) return;
  painter->save();
  QStyleOptionFocusRect mark;
  mark.initFrom(this);  // carries whether the focus came by the keyboard
  mark.rect = rect.adjusted(2, 2, -2, -2);
  mark.backgroundColor = palette().color(QPalette::Button);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &mark, painter, this);
  painter->restore();
}

void SortHeader::focusInEvent(QFocusEvent* event) {
  QHeaderView::focusInEvent(event);
  // paintSection draws the mark by hasFocus(), so a change of focus needs a repaint.
  viewport()->update();
}

void SortHeader::focusOutEvent(QFocusEvent* event) {
  QHeaderView::focusOutEvent(event);
  viewport()->update();
}

QString SortHeader::PickedName() const {
  // A heading shortened to fit its column is read by its full name.
  const QVariant full = model()->headerData(m_picked, Qt::Horizontal, Qt::AccessibleTextRole);
  if (full.isValid() && !full.toString().isEmpty()) return full.toString();
  return model()->headerData(m_picked, Qt::Horizontal, Qt::DisplayRole).toString();
}
