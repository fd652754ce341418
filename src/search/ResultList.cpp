#include "search/ResultList.h"

#include <QAbstractListModel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <string>
#include <utility>
#include <vector>

#include "platform/Cp932.h"

// The lines of a result list. A list model of Qt numbers its rows and its one column ("1",
// "2", ...) in its header data, which screen readers read as the headings of a table; these
// lines have none.
class ResultRows : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  struct Row {
    std::string key;  // the file name's bytes, compared as found
    QString text;     // as shown
  };

  const Row& At(int row) const { return m_rows[static_cast<std::size_t>(row)]; }

  void Append(std::string_view key) {
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    m_rows.push_back({std::string(key), platform::FromCp932(key)});
    endInsertRows();
  }

  void Clear() {
    beginResetModel();
    m_rows.clear();
    endResetModel();
  }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole) return At(index.row()).text;
    return {};
  }

  QVariant headerData(int, Qt::Orientation, int) const override { return {}; }

  // Selectable, never edited, never dragged.
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
  }

 private:
  std::vector<Row> m_rows;
};

ResultList::ResultList(QWidget* parent) : QListView(parent), m_rows(new ResultRows(this)) {
  setModel(m_rows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setUniformItemSizes(true);
}

int ResultList::Count() const { return m_rows->rowCount(); }

QString ResultList::Text(int row) const { return m_rows->At(row).text; }

std::string_view ResultList::Key(int row) const { return m_rows->At(row).key; }

int ResultList::SelectedRow() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.front().row();
}

void ResultList::Append(std::string_view key) { m_rows->Append(key); }

void ResultList::Clear() {
  // The selection goes first and tells its watchers, as a list box's clearing does.
  selectionModel()->clear();
  m_rows->Clear();
}

// With lines, the current one shows where the focus is; an empty list marks its focus inside
// its edge, so a keyboard user sees that Tab has reached it.
void ResultList::paintEvent(QPaintEvent* event) {
  QListView::paintEvent(event);
  if (Count() > 0 || !hasFocus()) return;
  QPainter painter(viewport());
  QStyleOptionFocusRect mark;
  mark.initFrom(this);  // carries whether the focus came by the keyboard
  mark.rect = viewport()->rect().adjusted(1, 1, -1, -1);
  mark.backgroundColor = palette().color(QPalette::Base);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &mark, &painter, this);
}

void ResultList::focusInEvent(QFocusEvent* event) {
  QListView::focusInEvent(event);
  viewport()->update();
}

void ResultList::focusOutEvent(QFocusEvent* event) {
  QListView::focusOutEvent(event);
  viewport()->update();
}
