#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>

#include "data/Failure.h"
#include "data/MobRecord.h"
#include "data/TextFile.h"
#include "mapwindow/TForm1.h"
#include "mobwindow/TForm3.h"
#include "platform/Cp932.h"
#include "platform/Desktop.h"
#include "support/ProgramFixture.h"
#include "support/Recorders.h"
#include "support/RefusingFiles.h"
#include "support/TempDir.h"
#include "support/TestData.h"

namespace {

// The mobs of these tests are plants (class 5).

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The texts of a row's cells, caption first; a row holds none past its own cells.
QStringList Texts(const QModelIndex& row) {
  QStringList texts;
  for (int c = 0; c < row.model()->columnCount(); ++c) {
    const QVariant text = row.siblingAtColumn(c).data();
    if (!text.isValid()) break;
    texts << text.toString();
  }
  return texts;
}

int Alignment(const QModelIndex& row, int column) {
  return row.siblingAtColumn(column).data(Qt::TextAlignmentRole).toInt();
}

// Lets timers and posted events run for `ms` milliseconds.
void Wait(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The mob window started by the program's own step for it, over tables the test fills and
// without the map window before it: the lists, layouts, sorting and hints are the window's own.
class MobWindow : public ProgramFixture {
 protected:
  void SetUp() override {
    UseProgramFolder(dir.Path());
    // The Easy layout, as the window is laid out; without the key the settings choose Normal.
    dir.Write("tarnwick.ini", "[OPTION]\r\nVIEW_STYLE=0\r\n");
  }
  void TearDown() override { ProgramFixture::TearDown(); }

  TForm3& Open() {
    EndWindows();
    StartMobWindowAlone(tables);
    return *form3;
  }

  // Writes dat/<key>.txt with the names, one a line (CR LF).
  void WriteList(const std::string& key, const std::vector<std::string>& names) {
    std::string bytes;
    for (const std::string& name : names)
      bytes += name + "\r\n";
    dir.Write("dat/" + key + ".txt", bytes);
  }

  QModelIndex Row(int i) const { return form3->ListView1->model()->index(i, 0); }
  int RowCount() const { return form3->ListView1->model()->rowCount(); }
  QStringList Captions() const {
    QStringList captions;
    for (int i = 0; i < RowCount(); ++i)
      captions << Row(i).data().toString();
    return captions;
  }
  QStringList Headers() const {
    QStringList headers;
    for (int c = 0; c < form3->ListView1->model()->columnCount(); ++c)
      headers << form3->ListView1->model()->headerData(c, Qt::Horizontal).toString();
    return headers;
  }
  QList<int> ColumnWidths() const {
    QList<int> widths;
    for (int c = 0; c < form3->ListView1->model()->columnCount(); ++c)
      widths << form3->ListView1->columnWidth(c);
    return widths;
  }

  TempDir dir;
  BoxRecorders boxes{services.boxes};
  Tables tables;
};

TEST_F(MobWindow, StartsAsAnEmptyEasyListWithItsMenu) {
  TForm3& w = Open();
  EXPECT_EQ(&w, Form3);
  EXPECT_EQ(U("mobデータ"), w.windowTitle());
  EXPECT_TRUE(w.windowFlags() & Qt::Tool);
  EXPECT_FALSE(w.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
  EXPECT_TRUE(w.EasyList->isChecked());
  EXPECT_TRUE(w.N1->isChecked());
  EXPECT_EQ(0, RowCount());
  EXPECT_EQ((QStringList{U("mob名"), U("種族"), U("Size"), U("属性"), U("Hit"), U("Flee")}),
            Headers());
  const QList<QAction*> menu = w.PopupMenu1->actions();
  ASSERT_EQ(3, menu.size());
  EXPECT_EQ(U("データ表示形式"), menu[0]->text());
  EXPECT_EQ((QList<QAction*>{w.EasyList, w.NormalList, w.DetailList}), w.N2->actions());
  EXPECT_TRUE(menu[1]->isSeparator());
  EXPECT_EQ(U("ドロップアイテム表示"), menu[2]->text());
  EXPECT_EQ(w.N1, w.findChild<QAction*>(QStringLiteral("N1")));
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 600);
  form3.reset();
  EXPECT_EQ(nullptr, Form3);
}

TEST_F(MobWindow, CompleteRowShowsEveryCellOfTheLayout) {
  tables.mob.Assign({MobLine("\x83\x7c\x83\x8a\x83\x93", {{kClass, "5"}})});  // ポリン
  WriteList("caveA", {"\x83\x7c\x83\x8a\x83\x93"});
  TForm3& w = Open();
  struct Case {
    QAction* item;
    const char* texts;  // the row's texts, split at "|"
  };
  const Case cases[] = {
      {w.EasyList, "ポリン|R|S|E|35|105"},
      {w.NormalList, "ポリン|R|S|E|50|5|3|40～48|5+12|35|105|2"},
      {w.DetailList, "ポリン|R|S|E|10|50|5|3|40～48|5+12|0+9|35|105|2|12|5|3|20|14|草属性 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item->objectName().toStdString());
    if (!c.item->isChecked()) c.item->trigger();
    w.FillMobList("caveA");
    ASSERT_EQ(1, RowCount());
    const QStringList texts = U(c.texts).split(QLatin1Char('|'));
    EXPECT_EQ(texts, Texts(Row(0)));
    EXPECT_EQ(texts.size(), w.ListView1->model()->columnCount());
    // Every cell takes its column's alignment: left names, centred Size, right HP where shown.
    EXPECT_EQ(Qt::AlignLeft, Alignment(Row(0), 0) & Qt::AlignHorizontal_Mask);
    EXPECT_EQ(Qt::AlignHCenter, Alignment(Row(0), 2) & Qt::AlignHorizontal_Mask);
  }
  EXPECT_EQ(Qt::AlignRight, Alignment(Row(0), 5) & Qt::AlignHorizontal_Mask);  // HP
  EXPECT_EQ(U("  caveA"), w.windowTitle());
  EXPECT_TRUE(boxes.errors.isEmpty());
}

TEST_F(MobWindow, ErrorAndNoticeRowsHaveOnlyACaption) {
  tables.mob.Assign({MobLine("A", {{kClass, "5"}}), MobLine("B", {{kClass, "5"}}) + "\t"});
  WriteList("field", {"A", "", "Nobody", "A ", "B", "A"});
  dir.Write("dat/folder.txt/keep", "");
  TForm3& w = Open();
  w.FillMobList("field");
  EXPECT_EQ((QStringList{U("A"), U("Error"), U("Error"), U("Error"), U("A")}), Captions());
  EXPECT_EQ(QStringList{U("Error")}, Texts(Row(1)));
  EXPECT_EQ(U("  field"), w.windowTitle());

  for (const char* key : {"nowhere", "folder"}) {
    SCOPED_TRACE(key);
    w.FillMobList(key);
    EXPECT_EQ(QStringList{U("マップ対応データがありません")}, Texts(Row(0)));
    EXPECT_EQ(1, RowCount());
    EXPECT_EQ(U("  ") + QString::fromLatin1(key), w.windowTitle());
  }

  WriteList("empty", {});
  w.FillMobList("empty");
  EXPECT_EQ(0, RowCount());
  EXPECT_EQ(U("  empty"), w.windowTitle());
}

TEST_F(MobWindow, BadNumberLeavesRowsMadeSoFarAndTheOldTitle) {
  tables.mob.Assign({MobLine("A", {{kClass, "5"}}), MobLine("B", {{kClass, "5"}}),
                     MobLine("C", {{kClass, "5"}, {11, "x"}}), MobLine("D", {{kClass, "5"}}),
                     MobLine("E", {{kClass, "5"}})});
  WriteList("good", {"A"});
  WriteList("five", {"A", "B", "C", "D", "E"});
  TForm3& w = Open();
  w.FillMobList("good");
  try {
    w.FillMobList("five");
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_STREQ("'x' is not a valid integer value", failure.what());
  }
  ASSERT_EQ(3, RowCount());
  EXPECT_EQ(6, Texts(Row(0)).size());
  EXPECT_EQ(6, Texts(Row(1)).size());
  EXPECT_EQ((QStringList{U("C"), U("R"), U("S"), U("E")}), Texts(Row(2)));
  EXPECT_EQ(U("  good"), w.windowTitle());
  EXPECT_TRUE(w.ListView1->updatesEnabled());
}

TEST_F(MobWindow, UnreadableListLeavesTheListEmpty) {
  tables.mob.Assign({MobLine("A", {{kClass, "5"}})});
  WriteList("good", {"A"});
  WriteList("locked", {"A"});
  TForm3& w = Open();
  w.FillMobList("good");
  const RefusingFiles locked(
      [](const std::filesystem::path& p) { return p.filename() == "locked.txt"; });
  services.files = &locked;
  try {
    w.FillMobList("locked");
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    const QString message = platform::FromCp932(failure.what());
    EXPECT_TRUE(message.startsWith(U("ファイル "))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(U("locked.txt は開けません"))) << message.toStdString();
  }
  EXPECT_EQ(0, RowCount());
  EXPECT_EQ(U("  good"), w.windowTitle());
  EXPECT_TRUE(w.ListView1->updatesEnabled());
}

TEST_F(MobWindow, ViewStyleMenuHasFourStates) {
  tables.mob.Assign({MobLine("A", {{kClass, "5"}})});
  WriteList("m", {"A"});
  TForm3& w = Open();
  w.show();
  Wait(150);
  EXPECT_EQ(340, w.frameGeometry().width());
  EXPECT_EQ((QList<int>{120, 40, 40, 40, 40, 40}), ColumnWidths());
  w.FillMobList("m");

  w.DetailList->trigger();  // from Easy: Detail
  EXPECT_EQ(20, w.ListView1->model()->columnCount());
  EXPECT_EQ(1200, w.frameGeometry().width());
  EXPECT_EQ(0, RowCount());  // without the map window nothing refills the list
  EXPECT_EQ(U("備考"), Headers().last());
  EXPECT_EQ(100, w.ListView1->columnWidth(19));

  w.DetailList->trigger();  // the checked one again: none checked
  EXPECT_FALSE(w.CheckedViewStyle());
  EXPECT_FALSE(w.EasyList->isChecked() || w.NormalList->isChecked() || w.DetailList->isChecked());
  EXPECT_EQ((QStringList{U("mob名"), U("種族"), U("Size"), U("属性")}), Headers());
  EXPECT_EQ(1200, w.frameGeometry().width());
  w.FillMobList("m");
  EXPECT_EQ((QStringList{U("A"), U("R"), U("S"), U("E")}), Texts(Row(0)));

  w.NormalList->trigger();
  EXPECT_EQ(ViewStyle::kNormal, w.CheckedViewStyle());
  EXPECT_EQ((QStringList{U("mob名"), U("種族"), U("Size"), U("属性"), U("HP"), U("Base"), U("Job"),
                         U("ATK"), U("DEF"), U("Hit"), U("Flee"), U("Cri減")}),
            Headers());
  EXPECT_EQ((QList<int>{120, 40, 40, 40, 70, 70, 70, 90, 90, 40, 40, 45}), ColumnWidths());
  EXPECT_EQ(770, w.frameGeometry().width());

  // Columns keep the minimum width when dragged narrower.
  w.ListView1->header()->resizeSection(1, 10);
  EXPECT_EQ(40, w.ListView1->columnWidth(1));
  EXPECT_TRUE(boxes.errors.isEmpty());
}

class MobWindowSort : public MobWindow {
 protected:
  // Four mobs with HP 100, 20, 300, 20 and sizes 中, 小, 大, 小 in list order.
  TForm3& OpenSorted(std::vector<std::string> names) {
    tables.mob.Assign({
        MobLine("Bb", {{kClass, "5"}, {2, "\x92\x86"}, {5, "100"}, {15, "120"}, {17, "10"}}),  // 中
        MobLine("aa", {{kClass, "5"}, {2, "\x8f\xac"}, {5, "20"}, {15, "99"}, {17, "7"}}),    // 小
        MobLine("Cc", {{kClass, "5"}, {2, "\x91\xe5"}, {5, "300"}, {15, "5"}, {17, "7"}}),    // 大
        MobLine("A", {{kClass, "5"}, {2, "\x8f\xac"}, {5, "20"}, {15, "1000"}, {17, "-3"}}),  // 小
    });
    WriteList("m", names);
    TForm3& w = Open();
    w.NormalList->trigger();
    w.FillMobList("m");
    return w;
  }
};

TEST_F(MobWindowSort, EachKindOfColumnOrdersTheRows) {
  TForm3& w = OpenSorted({"Bb", "aa", "Cc", "A"});
  struct Case {
    int position;
    QStringList captions;
  };
  const Case cases[] = {
      {0, {U("A"), U("aa"), U("Bb"), U("Cc")}},  // names, a-z folded, shorter first
      {2, {U("A"), U("aa"), U("Cc"), U("Bb")}},  // 小 大 中 in byte order; equal rows stay
      {4, {U("A"), U("aa"), U("Bb"), U("Cc")}},  // HP 20 20 100 300
      {7, {U("Cc"), U("aa"), U("Bb"), U("A")}},  // ATK 5 99 120 1000 before "～"
      {8, {U("A"), U("Cc"), U("aa"), U("Bb")}},  // DEF -3 7 7 10 before "+"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    w.ListView1ColumnClick(c.position);
    EXPECT_EQ(c.captions, Captions());
  }
  // Past the last column, and with no layout checked, a click changes nothing.
  const QStringList before = Captions();
  w.ListView1ColumnClick(12);
  w.NormalList->trigger();
  w.FillMobList("m");
  const QStringList unsorted = Captions();
  w.ListView1ColumnClick(0);
  EXPECT_EQ(unsorted, Captions());
  EXPECT_EQ(before.size(), unsorted.size());
  EXPECT_TRUE(boxes.errors.isEmpty());
}

TEST_F(MobWindowSort, HeaderClickSortsAndKeepsTheSelection) {
  TForm3& w = OpenSorted({"Bb", "aa", "Cc", "A"});
  w.show();
  Wait(150);
  w.ListView1->setCurrentIndex(Row(2));  // Cc
  QHeaderView* header = w.ListView1->header();
  const QPoint at(header->sectionViewportPosition(4) + 5, header->height() / 2);
  const QPoint global = header->viewport()->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(header->viewport(), &press);
  QApplication::sendEvent(header->viewport(), &release);
  EXPECT_EQ((QStringList{U("aa"), U("A"), U("Bb"), U("Cc")}), Captions());
  EXPECT_EQ(Row(3), w.ListView1->currentIndex());
  EXPECT_TRUE(w.ListView1->selectionModel()->isSelected(Row(3)));
}

TEST_F(MobWindowSort, ErrorRowFailsCellColumnsAndKeepsEveryRow) {
  TForm3& w = OpenSorted({"Cc", "Nobody", "aa", "Bb"});
  w.ListView1ColumnClick(4);
  EXPECT_EQ(QStringList{U("リストのインデックスが範囲を超えています (3)")}, boxes.errors);
  EXPECT_EQ((QStringList{U("Cc"), U("Error"), U("aa"), U("Bb")}), Captions());
  w.ListView1ColumnClick(0);  // names need no cell
  EXPECT_EQ((QStringList{U("aa"), U("Bb"), U("Cc"), U("Error")}), Captions());
  EXPECT_EQ(1, boxes.errors.size());
}

TEST_F(MobWindowSort, SingleRowSortsWithoutComparing) {
  TForm3& w = OpenSorted({"Nobody"});
  for (int position = 0; position < 12; ++position)
    w.ListView1ColumnClick(position);
  EXPECT_EQ(QStringList{U("Error")}, Captions());
  EXPECT_TRUE(boxes.errors.isEmpty());
}

class MobWindowHint : public MobWindow {
 protected:
  // Rows: Rat (one item), Bat (items and a card), Nobody (Error), Mole (no item line).
  TForm3& OpenHinted() {
    tables.mob.Assign({MobLine("Rat", {{kClass, "5"}}), MobLine("Bat", {{kClass, "5"}}),
                       MobLine("Mole", {{kClass, "5"}})});
    tables.item.Assign({"Rat\tTail", "Bat\tWing\tFang\tBat\x83\x4a\x81\x5b\x83\x68"});  // カード
    WriteList("m", {"Rat", "Bat", "Nobody", "Mole"});
    TForm3& w = Open();
    w.show();
    Wait(150);
    w.move(100, 50);  // after the show has put the place from the settings
    w.FillMobList("m");
    return w;
  }

  // Asks for the hint inside row `row`'s name cell, as the application would.
  void Hover(int row) {
    const QRect r = form3->ListView1->visualRect(Row(row));
    HoverAt(QPoint(r.left() + 10, r.center().y()));
  }
  void HoverAt(QPoint at) {
    QWidget* viewport = form3->ListView1->viewport();
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
  }

  static QWidget* TipLabel() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible()) return w;
    }
    return nullptr;
  }

  void TearDown() override {
    QToolTip::hideText();
    MobWindow::TearDown();
  }
};

TEST_F(MobWindowHint, RowHintListsDropsBesideTheNameColumn) {
  OpenHinted();
  Hover(1);
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(U("Bat\n---------\nWing\nFang\n---------\nBatカード"), QToolTip::text());
  ASSERT_TRUE(TipLabel());
  // x: name column 120 + window left 100; y: second visible row 20 + window top 50 + 10.
  EXPECT_EQ(QPoint(220, 80), TipLabel()->pos());
  QToolTip::hideText();
  Wait(400);  // a hidden tip lingers 300 ms

  Hover(0);
  EXPECT_EQ(U("Rat\n---------\nTail"), QToolTip::text());
  EXPECT_EQ(QPoint(220, 60), TipLabel()->pos());
}

TEST_F(MobWindowHint, PlaceCountsRowsFromTheTopVisibleOne) {
  TForm3& w = OpenHinted();
  WriteList("long", std::vector<std::string>(40, "Rat"));
  w.FillMobList("long");
  w.ListView1->scrollTo(Row(5), QAbstractItemView::PositionAtTop);
  Hover(5);
  EXPECT_EQ(QPoint(220, 60), TipLabel()->pos());  // window top 50 + 10
  QToolTip::hideText();
  Wait(400);  // a hidden tip lingers 300 ms
  Hover(7);
  EXPECT_EQ(QPoint(220, 100), TipLabel()->pos());  // the third visible row: 40 more
}

TEST_F(MobWindowHint, RowsWithoutItemsAndEmptySpaceShowNothing) {
  TForm3& w = OpenHinted();
  for (int row : {2, 3}) {
    SCOPED_TRACE(row);
    Hover(row);
    EXPECT_FALSE(QToolTip::isVisible());
  }
  HoverAt(QPoint(10, w.ListView1->viewport()->height() - 2));  // below the last row
  EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(MobWindowHint, UncheckedN1SilencesEveryHint) {
  TForm3& w = OpenHinted();
  w.N1->trigger();
  EXPECT_FALSE(w.N1->isChecked());
  Hover(0);
  EXPECT_FALSE(QToolTip::isVisible());
  // Not even another widget's own tip gets through.
  w.Panel2->setToolTip(U("panel"));
  QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), w.Panel2->mapToGlobal(QPoint(1, 1)));
  QApplication::sendEvent(w.Panel2, &help);
  EXPECT_FALSE(QToolTip::isVisible());
  w.N1->trigger();
  Hover(0);
  EXPECT_TRUE(QToolTip::isVisible());
}

TEST_F(MobWindowHint, MapSelectorShowsItsOwnText) {
  // The map window first, as the program creates them: the mob window beside it answers for the
  // map selector's hint.
  UseFolders();
  form1 = std::make_unique<TForm1>(services);
  form3 = std::make_unique<TForm3>(services, tables, form1->StartOptions(), form1.get());
  TForm1& map_window = *form1;
  TForm3& w = *form3;
  // The cursor rests on the editable selector's text field; the hint is the selector's.
  const auto hover_selector = [&] {
    QWidget* field = map_window.ComboBox1->lineEdit();
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), field->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(field, &help);
  };
  map_window.ComboBox1->setEditText(U("潮だまりの浜"));
  hover_selector();
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(U("潮だまりの浜"), QToolTip::text());
  QToolTip::hideText();
  Wait(400);  // a hidden tip lingers 300 ms

  map_window.ComboBox1->setEditText(QString());
  hover_selector();
  EXPECT_FALSE(QToolTip::isVisible());

  w.N1->trigger();
  map_window.ComboBox1->setEditText(U("x"));
  hover_selector();
  EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(MobWindowHint, ReshowFollowsTheCursorEveryOneAndAHalfSeconds) {
  TForm3& w = OpenHinted();
  Hover(0);
  ASSERT_EQ(U("Rat\n---------\nTail"), QToolTip::text());
  // Between two rebuilds the hint stays with its row, wherever the cursor goes in the list.
  Hover(1);
  EXPECT_EQ(U("Rat\n---------\nTail"), QToolTip::text());
  const QRect bat = w.ListView1->visualRect(Row(1));
  QCursor::setPos(w.ListView1->viewport()->mapToGlobal(bat.topLeft() + QPoint(10, 5)));
  Wait(1800);
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(U("Bat\n---------\nWing\nFang\n---------\nBatカード"), QToolTip::text());
  EXPECT_EQ(QPoint(220, 80), TipLabel()->pos());
}

}  // namespace

TEST_F(MobWindow, SettingsPlaceAndSizeTheWindowAndChooseTheLayout) {
  struct Case {
    const char* ini;
    QRect outer;  // before the layout's width replaces D_WIDTH
    int width;    // the layout's width, or D_WIDTH when no layout applies
    QAction* TForm3::*checked;
  };
  const Case cases[] = {
      {"", QRect(0, 0, 500, 200), 770, &TForm3::NormalList},  // first start: Normal
      {"VIEW_STYLE=3\r\n", QRect(0, 0, 500, 200), 340, &TForm3::EasyList},
      {"VIEW_STYLE=-1\r\n", QRect(0, 0, 500, 200), 340, &TForm3::EasyList},
      {"VIEW_STYLE=2\r\nD_LEFT=50\r\nD_TOP=60\r\nD_WIDTH=640\r\nD_HEIGHT=240\r\n",
       QRect(50, 60, 640, 240), 1200, &TForm3::DetailList},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    dir.Write("tarnwick.ini", std::string("[OPTION]\r\n") + c.ini);
    TForm3& w = Open();
    EXPECT_TRUE((w.*c.checked)->isChecked());
    // Shown at its layout's width, the window is kept on the work area: one wider than the
    // space right of its saved corner stands against the area's right edge.
    const int work_right = QGuiApplication::primaryScreen()->availableGeometry().right() + 1;
    EXPECT_EQ(std::min(c.outer.left(), work_right - c.width), w.frameGeometry().left());
    EXPECT_EQ(c.outer.top(), w.frameGeometry().top());
    EXPECT_EQ(c.outer.height(), w.frameGeometry().height());
    EXPECT_EQ(c.width, w.frameGeometry().width());
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "no map window: normal";
  }
}
