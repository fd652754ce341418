#pragma once

#include <QWidget>
#include <string_view>

#include "data/Tables.h"

class QAction;
class QMenu;
class QTreeWidget;

// The mob data window: the mobs of the selected map, one row each, in one of three layouts.
class TForm3 : public QWidget {
  Q_OBJECT
 public:
  // Sets Form3 to this window, lays it out and runs its creation step.
  explicit TForm3(const Tables& tables, QWidget* parent = nullptr);
  ~TForm3() override;

  QWidget* Panel2 = nullptr;         // fills the window; holds the list
  QTreeWidget* ListView1 = nullptr;  // the mob list, report style
  QMenu* PopupMenu1 = nullptr;       // the list's context menu
  QAction* EasyList = nullptr;       // 簡易: six columns
  QAction* NormalList = nullptr;     // 通常: twelve columns
  QAction* DetailList = nullptr;     // 詳細: twenty columns
  QAction* N1 = nullptr;  // ドロップアイテム表示: switches every hint on and off

  // Removes every row and column, adds the columns of the checked layout and its window width.
  void BuildMobColumns();

  // Refills the list from dat/<key>.txt and titles the window "  <key>"; throws on a bad number
  // or an unreadable list, leaving the rows made so far.
  void FillMobList(std::string_view map_key);

 private:
  const Tables& m_tables;
};

// The mob data window while it exists; null before its creation and after its end.
extern TForm3* Form3;
