// The start-up floor: the least a Qt Widgets program does to show what Tarnwick shows at start,
// two windows with Japanese text in the program's font, and nothing of Tarnwick's own work (no
// tables, no map list, no picture, no settings). bench.sh times it the way it times the program,
// so the report can say how much of a start-up is Qt's own fixed cost.
//
// Run in a data folder: the second window is titled with two blanks and the first map's key, as
// the mob window is, so the same check sees both windows shown.

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <fstream>
#include <string>

#include "data/Tables.h"
#include "platform/Fonts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);

  std::ifstream table(std::string(kMapTableFile), std::ios::binary);
  std::string first;
  std::getline(table, first);
  const QString key = QString::fromLatin1(first.substr(0, first.find('=')));
  const QString japanese = QString::fromUtf8("プロンテラ南 ポリン");

  QWidget map_window;
  map_window.setWindowTitle(QStringLiteral("Tarnwick Ver floor"));
  auto* bar = new QHBoxLayout(&map_window);
  auto* selector = new QComboBox;
  selector->setEditable(true);
  selector->setFont(platform::UiFont(13));
  selector->addItem(japanese);
  bar->addWidget(selector);
  bar->addWidget(new QPushButton(QStringLiteral("Map")));
  map_window.resize(400, 300);
  map_window.show();

  QWidget mob_window(nullptr, Qt::Tool);
  mob_window.setFont(platform::UiFont(12));
  auto* layout = new QVBoxLayout(&mob_window);
  QStandardItemModel rows(3, 4);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c)
      rows.setItem(r, c, new QStandardItem(c == 0 ? japanese : QString::number(r * 10 + c)));
  }
  auto* list = new QTreeView;
  list->setRootIsDecorated(false);
  list->setModel(&rows);
  layout->addWidget(list);
  mob_window.resize(340, 300);
  mob_window.setWindowTitle(QStringLiteral("  ") + key);
  mob_window.show();
  return app.exec();
}
