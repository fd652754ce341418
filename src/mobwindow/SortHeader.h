#pragma once

#include <QHeaderView>

// The mob list's column headers, sortable from the keyboard: Tab reaches them, Left and Right
// (Home, End) pick a column, Space or Enter sorts by it, as a click on it does. The picked column
// shows a focus mark while the focus came by the keyboard. Screen readers read the picked column
// as the header's name and can press it (their "press" action sorts).
class SortHeader : public QHeaderView {
  Q_OBJECT
 public:
  explicit SortHeader(QWidget* parent = nullptr);

  // The column the keys act on (a logical index), 0 after the columns change.
  int PickedColumn() const { return m_picked; }
  // The picked column's name as a screen reader reads it: its full name where the heading shown
  // is shortened to fit.
  QString PickedName() const;
  // Sorts by the picked column, as a click on its header does.
  void SortByPicked();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintSection(QPainter* painter, const QRect& rect, int logical_index) const override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Pick(int visual_index);

  int m_picked = 0;
};
