/*
 * Serves the mob list to its view from columns and rows handed over as CP932 bytes. SetColumns
 * converts the captions once, while data() converts a cell's text each time it is asked for.
 * Captions, full captions and alignments are parallel lists indexed by column, so they are
 * replaced together. Each change is bracketed by the Qt calls that keep the view in step.
 */
#include "mobwindow/MobListModel.h"

#include "platform/Cp932.h"

namespace {
Qt::Alignment ToQt(ColumnAlign align) {
  switch (align) {
    case ColumnAlign::kLeft:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case ColumnAlign::kCenter:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case ColumnAlign::kRight:
      return Qt::AlignRight | Qt::AlignVCenter;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}
}  // namespace

void MobListModel::SetColumns(const std::vector<MobColumn>& columns) {
  beginResetModel();
  // The rows go too, since their cells follow the order of the old columns.
  m_rows.clear();
  m_captions.clear();
  m_full_captions.clear();
  m_aligns.clear();
  for (const MobColumn& column : columns) {
    m_captions.push_back(platform::FromCp932(column.caption));
    m_full_captions.push_back(platform::FromCp932(column.full_caption));
    m_aligns.push_back(ToQt(column.align));
  }
  endResetModel();
}

void MobListModel::ClearRows() {
  // Rows removed, not a reset: a reset would also set the header's column widths back.
  if (m_rows.empty()) return;
  // Both ends are inclusive: 5 rows go as 0 to 4, and an empty list would give 0 to -1, hence the
  // return above.
  beginRemoveRows(QModelIndex(), 0, static_cast<int>(m_rows.size()) - 1);
  m_rows.clear();
  m_rows.shrink_to_fit();
  endRemoveRows();
}

void MobListModel::AppendRows(std::vector<MobRow> rows) {
  if (rows.empty()) return;
  const int first = static_cast<int>(m_rows.size());
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
  if (m_rows.empty()) {
    m_rows = std::move(rows);
  } else {
    for (MobRow& row : rows)
      m_rows.push_back(std::move(row));
  }
  endInsertRows();
}

void MobListModel::Reorder(const std::vector<std::size_t>& order) {
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<int> new_place(m_rows.size());
  std::vector<MobRow> sorted;
  sorted.reserve(m_rows.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    // The inverse of `order`: {2, 0, 1} gives new_place {1, 2, 0}, so old row 0 ends at place 1.
    new_place[order[k]] = static_cast<int>(k);
    // Rows are moved out, so `order` must name every row exactly once: a repeated index would add
    // a moved-from row, an omitted one would lose its row.
    sorted.push_back(std::move(m_rows[order[k]]));
  }
  m_rows = std::move(sorted);
  // These still carry the old row numbers; remapping them is the model's job in a layout change.
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& index : before)
    after.push_back(this->index(new_place[static_cast<std::size_t>(index.row())], index.column()));
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int MobListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int MobListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_captions.size());
}

QVariant MobListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const MobRow& row = m_rows[static_cast<std::size_t>(index.row())];
  // On the name alone: read cell by cell, the drops would follow every figure.
  if (role == Qt::AccessibleDescriptionRole)
    return index.column() == 0 && m_describe ? m_describe(row) : QString();
  const auto column = static_cast<std::size_t>(index.column());
  // A row with 3 cells fills columns 0 to 3, the caption being column 0; column 4 stays blank.
  if (column > row.cells.size()) return {};
  if (role == Qt::DisplayRole) {
    const std::string& bytes = column == 0 ? row.caption : row.cells[column - 1];
    m_decoder.Decode(bytes, m_utf8);
    // fromUtf8 copies the bytes, so the next cell can reuse the buffer.
    return QString::fromUtf8(m_utf8.data(), static_cast<qsizetype>(m_utf8.size()));
  }
  if (role == Qt::TextAlignmentRole) return static_cast<int>(m_aligns[column]);
  return {};
}

QVariant MobListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= m_captions.size()) return {};
  if (role == Qt::DisplayRole) return m_captions[section];
  // A shortened heading names its column in full to a reader and in its tool tip.
  if (role == Qt::AccessibleTextRole) return m_full_captions[section];
  if (role == Qt::ToolTipRole && m_full_captions[section] != m_captions[section])
    return m_full_captions[section];
  if (role == Qt::TextAlignmentRole)
    return static_cast<int>(m_aligns[static_cast<std::size_t>(section)]);
  return {};
}
