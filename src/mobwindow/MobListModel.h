#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "mobwindow/MobRows.h"
#include "system/Encoding.h"

// The mob list's rows for the list view: the core's rows as they are, their texts made for the
// screen only when the view asks for a cell, so a list of any length costs its bytes and no
// object per cell. Cells past a row's own (an error or notice row has none) hold nothing.
class MobListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Drops every row and puts these columns in place of the old ones.
  void SetColumns(const std::vector<MobColumn>& columns);
  // Drops every row.
  void ClearRows();
  // Appends the rows.
  void AppendRows(std::vector<MobRow> rows);
  // Puts row order[k] at place k; selections and the current row move with their rows.
  void Reorder(const std::vector<std::size_t>& order);

  const std::vector<MobRow>& Rows() const { return m_rows; }

  // What a screen reader hears as the description of a row's first cell, the mob's name (its drop
  // items).
  void SetRowDescription(std::function<QString(const MobRow&)> describe) {
    m_describe = std::move(describe);
  }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  QStringList m_captions;
  QStringList m_full_captions;  // the same but where a heading is shortened
  std::vector<Qt::Alignment> m_aligns;
  std::vector<MobRow> m_rows;
  std::function<QString(const MobRow&)> m_describe;
  // One converter for every cell shown; opening one costs more than a cell's text.
  mutable Cp932Decoder m_decoder;
  mutable std::string m_utf8;
};
