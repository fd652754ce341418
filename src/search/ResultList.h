#pragma once

#include <QListView>
#include <QString>
#include <string_view>

class ResultRows;

// The search dialogs' list of found maps: one line per map, in the order they were appended,
// single selection. Each line keeps the file name's own bytes beside the text it shows, and the
// list has no headings, so a screen reader reads each line by its map alone.
class ResultList : public QListView {
 public:
  explicit ResultList(QWidget* parent);

  int Count() const;
  // The text shown on a line.
  QString Text(int row) const;
  // The CP932 bytes a line stands for.
  std::string_view Key(int row) const;
  // The selected line, or -1.
  int SelectedRow() const;

  void Append(std::string_view key);
  void Clear();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  ResultRows* m_rows;
};
