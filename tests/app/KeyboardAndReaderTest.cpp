// The windows from the keyboard and through a screen reader's eyes. Keys go to the widget that
// has the focus, with the shortcut-override step first, as the platform delivers typed keys.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <functional>
#include <vector>

#include "controls/TCButton.h"
#include "mapwindow/MapImage.h"
#include "mapwindow/TForm1.h"
#include "mobwindow/SortHeader.h"
#include "mobwindow/TForm3.h"
#include "reference/ScanReference.h"
#include "search/ResultList.h"
#include "search/SearchFixture.h"
#include "search/TForm2.h"
#include "search/TForm4.h"

// Readable failure messages for lists of texts.
inline void PrintTo(const QStringList& texts, std::ostream* out) {
  *out << texts.join(QStringLiteral(" | ")).toStdString();
}

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Two maps, each with one mob that drops something.
class DesktopInput : public SearchTest {
 protected:
  void SetUp() override {
    WriteTables({"prt=Prontera", "maze=Maze"},
                {MobLine("Aa", {{kRace, "Brute"},
                                {kSize, "S"},
                                {kElement, "W"},
                                {kLevel, "1"},
                                {kAgi, "1"},
                                {kDex, "1"}})},
                {"Aa\tApple"});
    WriteLines("dat/prt.txt", {"Aa", "Aa"});
    WriteLines("dat/maze.txt", {"Aa"});
    MakeWindows();
    form1->show();
    form3->show();
    form1->ComboBox1->setCurrentIndex(0);
    // The start's focus tick would activate the map window in the middle of a case.
    form1->Timer1->stop();
  }

  // Makes the window the active one and puts the keyboard focus on `widget` in it.
  static void Focus(QWidget* widget) {
    QWidget* window = widget->window();
    window->show();
    window->raise();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    widget->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
  }

  // A key typed while `widget`'s window is active: sent where the platform sends it.
  static void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(nullptr, focus);
    QTest::keyClick(focus, key, modifiers);
  }

  // The last text announced to screen readers in `window`, once the event loop has passed it on.
  static QString Announced(QWidget* window) {
    QApplication::processEvents();
    auto* announcement = window->findChild<QWidget*>(QStringLiteral("Announcement"));
    if (!announcement) return QStringLiteral("(none)");
    EXPECT_FALSE(announcement->isVisible());
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(announcement);
    EXPECT_EQ(QAccessible::Notification, reader->role());
    return reader->text(QAccessible::Name);
  }

  static QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
  static void CloseMenus() {
    while (QWidget* popup = QApplication::activePopupWidget())
      popup->close();
  }
};

TEST_F(DesktopInput, CtrlCAndCtrlVInTheSelectorCopyAndReplaceItsWholeText) {
  Focus(form1->ComboBox1);
  // The combo box itself holds the focus and hands the keys on to its line edit.
  ASSERT_EQ(form1->ComboBox1, QApplication::focusWidget());
  QLineEdit* edit = form1->ComboBox1->lineEdit();
  edit->setCursorPosition(2);  // no selection: the line edit alone would copy nothing

  QGuiApplication::clipboard()->setText(QStringLiteral("old"));
  Type(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QStringLiteral("Prontera"), QGuiApplication::clipboard()->text());

  QGuiApplication::clipboard()->setText(QStringLiteral("maze"));
  edit->setCursorPosition(3);
  Type(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(QStringLiteral("maze"), form1->ComboBox1->currentText());
  EXPECT_EQ(-1, form1->ComboBox1->currentIndex());

  QGuiApplication::clipboard()->clear();
  Type(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(QString(), form1->ComboBox1->currentText());
}

TEST_F(DesktopInput, WindowManagerCloseOfTheMobWindowUnchecksItsItem) {
  ASSERT_TRUE(form1->Mob1->isChecked());
  // What the platform sends when the window manager asks the window to close.
  QCloseEvent request;
  QApplication::sendEvent(form3->windowHandle(), &request);
  EXPECT_FALSE(form3->isVisible());
  EXPECT_FALSE(form1->Mob1->isChecked());

  form1->Mob1->trigger();
  EXPECT_TRUE(form3->isVisible());
  EXPECT_TRUE(form1->Mob1->isChecked());
}

TEST_F(DesktopInput, EnterPressesTheFocusedButtonInEveryWindow) {
  const std::pair<const char*, QPushButton*> buttons[] = {
      {"map window 検索", form1->Button1}, {"map window ﾏｯﾌﾟ", form1->Button2},
      {"map window Mob", form1->Button3},  {"map search 検索", form2->Button1},
      {"mob search 検索", form4->Button1},
  };
  for (const auto& [what, button] : buttons) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
      SCOPED_TRACE(std::string(what) + (key == Qt::Key_Return ? " Return" : " Enter"));
      Focus(button);
      QSignalSpy clicked(button, &QAbstractButton::clicked);
      Type(key);
      EXPECT_EQ(1, clicked.count());
    }
  }
}

TEST_F(DesktopInput, ShiftF10OpensTheContextMenuOfTheFocusedControl) {
  const std::tuple<const char*, QWidget*, QMenu*> cases[] = {
      {"map picture", form1->Image1, form1->PopupMenu1},
      {"selector", form1->ComboBox1, form1->PopupMenu2},
      {"mob list", form3->ListView1, form3->PopupMenu1},
  };
  for (const auto& [what, control, menu] : cases) {
    SCOPED_TRACE(what);
    Focus(control);
    ASSERT_EQ(control, QApplication::focusWidget());
    Type(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(menu, OpenMenu());
    CloseMenus();
  }
}

TEST_F(DesktopInput, WithTheSelectionBarHiddenTheKeyboardStillReachesTheWindowMenu) {
  Focus(form1->ComboBox1);
  form1->N7->trigger();
  ASSERT_FALSE(form1->StatusBar1->isVisible());
  form1->Timer1Timer();  // the focus tick that follows every fit
  // The window manager grants the activation the tick asks for (the offscreen platform does not
  // activate a window whose native window was made anew).
  QApplication::setActiveWindow(form1.get());
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(nullptr, focus);
  EXPECT_TRUE(focus->isVisible());
  Type(Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_EQ(form1->PopupMenu1, OpenMenu());
  CloseMenus();
}

TEST_F(DesktopInput, MobSearchOpensOnItsNameFieldAndEscClosesEitherDialog) {
  Focus(form1->Button3);
  Type(Qt::Key_Space);
  ASSERT_TRUE(QTest::qWaitForWindowActive(form4.get()));
  EXPECT_EQ(form4->Edit1, QApplication::focusWidget());

  const std::pair<const char*, QWidget*> focused[] = {
      {"mob name", form4->Edit1},          {"item name", form4->Edit2},
      {"mob results", form4->ListBox1},    {"map search tabs", form2->PageControl1},
      {"Flee limit", form2->Flee},         {"map results", form2->ListBox1},
      {"map search 検索", form2->Button1},
  };
  for (const auto& [what, widget] : focused) {
    SCOPED_TRACE(what);
    Focus(widget);
    // The tabs hand their focus on to the tab bar.
    ASSERT_TRUE(widget == QApplication::focusWidget() ||
                widget->isAncestorOf(QApplication::focusWidget()));
    Type(Qt::Key_Escape);
    EXPECT_FALSE(widget->window()->isVisible());
  }

  // Opened again after it was closed, the mob search waits for a name again.
  Focus(form1->Button3);
  Type(Qt::Key_Space);
  ASSERT_TRUE(QTest::qWaitForWindowActive(form4.get()));
  EXPECT_EQ(form4->Edit1, QApplication::focusWidget());
}

TEST_F(DesktopInput, EveryFieldAndListHasANameOfItsOwn) {
  const std::pair<QWidget*, const char*> named[] = {
      {form2->Flee, "要求Fleeの上限"}, {form2->Hit, "要求Hitの上限"},
      {form4->Edit1, "Mob名"},         {form4->Edit2, "アイテム名"},
      {form3->ListView1, "Mobデータ"}, {form2->ListBox1, "検索結果"},
      {form4->ListBox1, "検索結果"},
  };
  for (const auto& [widget, name] : named) {
    SCOPED_TRACE(widget->objectName().toStdString() + " in " +
                 widget->window()->objectName().toStdString());
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(nullptr, reader);
    EXPECT_EQ(U(name), reader->text(QAccessible::Name));
  }
}

TEST_F(DesktopInput, SearchResultsAreReadAsAListOfMapNamesWithoutHeadings) {
  // prt lists its mob twice, so only it has the two mobs the map search asks for.
  form2->SyuzokuCheck->setChecked(true);
  form4->Edit1->setText(QStringLiteral("Aa"));
  const std::pair<SearchDialog*, QStringList> searches[] = {
      {form2.get(), {QStringLiteral("prt")}},
      {form4.get(), {QStringLiteral("maze"), QStringLiteral("prt")}},
  };
  for (const auto& [dialog, maps] : searches) {
    SCOPED_TRACE(dialog->objectName().toStdString());
    Focus(dialog->Button1);
    Type(Qt::Key_Space);
    ResultList* list = dialog->ListBox1;
    ASSERT_EQ(maps.size(), list->Count());
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(nullptr, reader);
    EXPECT_EQ(QAccessible::List, reader->role());
    EXPECT_EQ(U("検索結果"), reader->text(QAccessible::Name));
    // Read as a table of one column: neither the column nor a row has a heading ("1", "2").
    QAccessibleTableInterface* table = reader->tableInterface();
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(1, table->columnCount());
    EXPECT_EQ(QString(), table->columnDescription(0));
    QStringList lines;
    for (int row = 0; row < table->rowCount(); ++row) {
      EXPECT_EQ(QString(), table->rowDescription(row)) << row;
      QAccessibleInterface* line = table->cellAt(row, 0);
      ASSERT_NE(nullptr, line);
      EXPECT_EQ(QAccessible::ListItem, line->role());
      lines << line->text(QAccessible::Name);
      if (QAccessibleTableCellInterface* cell = line->tableCellInterface()) {
        EXPECT_TRUE(cell->columnHeaderCells().isEmpty());
        EXPECT_TRUE(cell->rowHeaderCells().isEmpty());
      }
    }
    // Every child is a line: no heading cell stands among them.
    EXPECT_EQ(list->Count(), reader->childCount());
    lines.sort();
    EXPECT_EQ(maps, lines);

    // Reached by Tab, Space picks the first line and Down the next one (where there is one):
    // the reader finds the picked line focused and selected.
    Type(Qt::Key_Tab);
    ASSERT_EQ(list, QApplication::focusWidget());
    for (const auto& [key, row] :
         {std::pair{Qt::Key_Space, 0}, std::pair{Qt::Key_Down, std::min(1, list->Count() - 1)}}) {
      Type(key);
      ASSERT_EQ(row, list->SelectedRow());
      QAccessibleInterface* line = table->cellAt(row, 0);
      EXPECT_TRUE(line->state().focused);
      EXPECT_TRUE(line->state().selected);
      EXPECT_EQ(list->Text(row), line->text(QAccessible::Name));
    }
  }
}

TEST_F(DesktopInput, TheSelectorIsReadWithItsNameBesideItsText) {
  QComboBox* selector = form1->ComboBox1;
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(selector);
  ASSERT_NE(nullptr, reader);
  EXPECT_EQ(QStringLiteral("Prontera"), reader->text(QAccessible::Value));
  QStringList labels;
  for (const auto& [label, relation] : reader->relations(QAccessible::Label))
    labels << label->text(QAccessible::Name);
  EXPECT_EQ(QStringList{U("マップ選択")}, labels);
  // Its text field, read on its own, carries the name as well.
  QAccessibleInterface* field = QAccessible::queryAccessibleInterface(selector->lineEdit());
  EXPECT_EQ(U("マップ選択"), field->text(QAccessible::Name));
  EXPECT_EQ(QStringLiteral("Prontera"), field->text(QAccessible::Value));

  // The drop-down list is one column without a heading.
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(selector->view());
  ASSERT_NE(nullptr, list);
  ASSERT_NE(nullptr, list->tableInterface());
  EXPECT_EQ(QString(), list->tableInterface()->columnDescription(0));
}

TEST_F(DesktopInput, DropHintShowsWhileAnotherWindowIsActive) {
  QWidget game;  // stands for the game, which holds the focus
  game.setGeometry(0, 600, 100, 100);
  Focus(&game);
  ASSERT_FALSE(form3->isActiveWindow());
  QTreeView* list = form3->ListView1;
  ASSERT_GT(list->model()->rowCount(), 0);
  // The row's right end: on the small offscreen screen the mob window is pulled left under the
  // map window, which covers the row's first cells.
  const QPoint row(list->viewport()->width() - 20,
                   list->visualRect(list->model()->index(0, 0)).center().y());
  QTest::mouseMove(list->viewport(), row);
  QTest::mouseMove(list->viewport(), row + QPoint(1, 0));
  EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
  EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("Aa\n---------")));
  EXPECT_TRUE(game.isActiveWindow());
  QToolTip::hideText();
}

// Tabs from wherever the focus is until `target` (or the control it hands its focus to) has it.
bool TabTo(QWidget* target) {
  for (int i = 0; i < 30; ++i) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == target || target->isAncestorOf(focus)) return true;
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  return false;
}

TEST_F(DesktopInput, FocusReachedByTabIsMarked) {
  form2->show();
  const std::pair<const char*, QWidget*> controls[] = {
      {"map window 検索", form1->Button1},
      {"map picture", form1->Image1},
      {"empty result list", form2->ListBox1},
  };
  for (const auto& [what, control] : controls) {
    SCOPED_TRACE(what);
    Focus(control->window());
    // Away from the control first, so its plain look can be seen.
    control->clearFocus();
    QApplication::processEvents();
    const QImage plain = control->grab().toImage();
    ASSERT_TRUE(TabTo(control));
    EXPECT_NE(plain, control->grab().toImage());
    // Focused by a click somewhere in the window, the control keeps its plain look.
    QTest::mouseClick(form2->Panel1, Qt::LeftButton);
    QTest::mouseClick(form1->StatusBar1, Qt::LeftButton, {}, QPoint(230, 5));
    control->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(plain, control->grab().toImage());
  }
}

TEST_F(DesktopInput, SearchDialogsTabThroughTheirConditionsThenSearchThenResults) {
  const std::pair<const char*, std::vector<QWidget*>> orders[] = {
      {"マップ検索",
       {form2->SyuzokuCheck, form2->SizeCheck, form2->ZokuseiCheck, form2->KusaCheck,
        form2->BossCheck, form2->FleeCheck, form2->Flee, form2->HitCheck, form2->Hit,
        form2->Button1, form2->ListBox1}},
      {"Mob検索",
       {form4->MobCheck, form4->Edit1, form4->ItemCheck, form4->Edit2, form4->CheckBox1,
        form4->Button1, form4->ListBox1}},
  };
  for (const auto& [what, order] : orders) {
    SCOPED_TRACE(what);
    Focus(order.front());
    for (std::size_t i = 1; i < order.size(); ++i) {
      SCOPED_TRACE(order[i]->objectName().toStdString());
      Type(Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      EXPECT_TRUE(focus == order[i] || order[i]->isAncestorOf(focus));
    }
  }
}

TEST_F(DesktopInput, EnterInAMobSearchFieldSearchesAndTheCountIsAnnounced) {
  for (QLineEdit* field : {form4->Edit1, form4->Edit2}) {
    SCOPED_TRACE(field->objectName().toStdString());
    form4->MobCheck->setChecked(field == form4->Edit1);
    form4->ItemCheck->setChecked(field == form4->Edit2);
    field->setText(field == form4->Edit1 ? QStringLiteral("Aa") : QStringLiteral("Apple"));
    Focus(field);
    Type(Qt::Key_Return);
    EXPECT_EQ(2, form4->ListBox1->Count());
    EXPECT_EQ(U("2個"), form4->Panel1->text());
    // A screen reader hears the count as a notification of the dialog's that is never drawn.
    EXPECT_EQ(U("2個"), Announced(form4.get()));
  }
}

TEST_F(DesktopInput, EveryWindowIsReadAsAWindowUnderItsTitle) {
  form2->show();
  form4->show();
  const std::tuple<QWidget*, QAccessible::Role, QString> windows[] = {
      {form1.get(), QAccessible::Window, form1->windowTitle()},
      {form3.get(), QAccessible::Window, QStringLiteral("  prt")},
      {form2.get(), QAccessible::Dialog, U("マップ検索")},
      {form4.get(), QAccessible::Dialog, U("Mob検索")},
  };
  for (const auto& [window, role, title] : windows) {
    SCOPED_TRACE(title.toStdString());
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(nullptr, reader);
    EXPECT_EQ(role, reader->role());
    EXPECT_EQ(title, reader->text(QAccessible::Name));
  }
}

// Every control a screen reader can land on, with its name: nothing reachable goes unnamed.
void CollectUnnamed(QAccessibleInterface* node, const QString& path, QStringList& unnamed) {
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    if (!child || child->state().invisible) continue;
    const QString here =
        path + QStringLiteral("/") +
        QString::fromLatin1(child->object() ? child->object()->metaObject()->className() : "cell") +
        QStringLiteral(":") + QString::number(child->role(), 16);
    const bool reachable = child->state().focusable;
    if (reachable && child->text(QAccessible::Name).trimmed().isEmpty()) unnamed << here;
    // The cells of a list are named by their texts; only their frame is walked.
    if (!child->tableInterface()) CollectUnnamed(child, here, unnamed);
  }
}

TEST_F(DesktopInput, EveryReachableControlIsNamedAndTheStatusBarHasNoBlankParts) {
  for (QWidget* window :
       std::initializer_list<QWidget*>{form1.get(), form3.get(), form2.get(), form4.get()}) {
    SCOPED_TRACE(window->objectName().toStdString());
    window->show();
    QStringList unnamed;
    CollectUnnamed(QAccessible::queryAccessibleInterface(window), QString(), unnamed);
    EXPECT_EQ(QStringList(), unnamed);
  }
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form1->StatusBar1);
  for (int i = 0; i < bar->childCount(); ++i) {
    QAccessibleInterface* part = bar->child(i);
    if (part->state().invisible) continue;
    SCOPED_TRACE(i);
    EXPECT_FALSE(part->text(QAccessible::Name).isEmpty())
        << part->object()->metaObject()->className();
  }
}

// Keys typed into the selector stay as typed, and 検索 reached by keys finds the first map whose
// key holds them: the typed keys also begin other maps' display names, listed before them, which
// a completing selector would put in place of the typed text.
class TypedKey : public DesktopInput {
 protected:
  void SetUp() override {
    WriteTables({"prt_sewb1=prontera Culvert F1", "gef_dun00=geffen Dungeon B1",
                 "prontera=\x83\x76\x83\x8D\x83\x93\x83\x65\x83\x89",  // プロンテラ
                 "geffen=\x83\x51\x83\x74\x83\x46\x83\x93",            // ゲフェン
                 "geffen_in=geffen Inn"},
                {MobLine("Aa")}, {});
    for (const char* key : {"prt_sewb1", "gef_dun00", "prontera", "geffen", "geffen_in"})
      WriteLines(std::string("dat/") + key + ".txt", {"Aa"});
    MakeWindows();
    form1->show();
    form3->show();
    form1->ComboBox1->setCurrentIndex(0);
    form1->Timer1->stop();
  }
};

TEST_F(TypedKey, SearchByKeysFindsTheFirstMapWhoseKeyHoldsTheTypedText) {
  struct Case {
    const char* typed;
    const char* loaded;  // the key in the mob window's title, the selected entry's key
    int index;
  };
  const Case cases[] = {
      {"prontera", "prontera", 2},  // "prontera Culvert F1" begins with it
      {"pront", "prontera", 2},     // a shorter start
      {"geffen", "geffen", 3},      // before geffen_in, after "geffen Dungeon B1"
      {"GEFFEN_", "geffen_in", 4},  // letter case aside
      {"sewb", "prt_sewb1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    form1->ComboBox1->setCurrentIndex(1);  // another map is shown
    form1->ComboBox1Select();
    Focus(form1->ComboBox1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
    EXPECT_EQ(c.typed, form1->ComboBox1->currentText().toStdString());
    Type(Qt::Key_Tab);  // to 検索: leaving the field keeps the text too
    ASSERT_EQ(form1->Button1, QApplication::focusWidget());
    EXPECT_EQ(c.typed, form1->ComboBox1->currentText().toStdString());
    Type(Qt::Key_Space);
    EXPECT_EQ(c.index, form1->ComboBox1->currentIndex());
    EXPECT_EQ(std::string("  ") + c.loaded, form3->windowTitle().toStdString());
    EXPECT_TRUE(m_boxes.errors.isEmpty());
  }
}

}  // namespace

namespace {

// Two mobs on one map, listed Bb then Aa; Aa is the stronger (more hit needed), and both drop
// something.
class MobListKeys : public DesktopInput {
 protected:
  void SetUp() override {
    WriteTables({"prt=Prontera"},
                {MobLine("Aa", {{kLevel, "9"}, {kAgi, "9"}}), MobLine("Bb", {{kLevel, "1"}})},
                {"Aa\tApple", "Bb\tBerry"});
    WriteLines("dat/prt.txt", {"Bb", "Aa"});
    MakeWindows();
    form1->show();
    form3->show();
    form1->Timer1->stop();
  }

  QString Cell(int row) const {
    QAbstractItemModel* rows = form3->ListView1->model();
    return rows->index(row, 0).data().toString();
  }
  SortHeader* Header() const { return static_cast<SortHeader*>(form3->ListView1->header()); }
};

TEST_F(MobListKeys, HeadersSortFromTheKeysAndFromAScreenReadersPress) {
  Focus(form3->ListView1);
  Type(Qt::Key_Tab);
  ASSERT_EQ(Header(), QApplication::focusWidget());
  ASSERT_EQ(QStringLiteral("Bb"), Cell(0));
  Type(Qt::Key_Space);  // mob名
  EXPECT_EQ(QStringLiteral("Aa"), Cell(0));

  // The reader hears the picked column as the header's name and sorts with its press action.
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(Header());
  ASSERT_NE(nullptr, reader);
  EXPECT_EQ(QAccessible::ColumnHeader, reader->role());
  for (int i = 0; i < 9; ++i)
    Type(Qt::Key_Right);
  EXPECT_EQ(QStringLiteral("Hit"), reader->text(QAccessible::Name));
  ASSERT_NE(nullptr, reader->actionInterface());
  reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(QStringLiteral("Bb"), Cell(0));  // needs the less hit

  Type(Qt::Key_Home);
  EXPECT_EQ(U("mob名"), reader->text(QAccessible::Name));
  Type(Qt::Key_Return);
  EXPECT_EQ(QStringLiteral("Aa"), Cell(0));
}

TEST_F(MobListKeys, ARowReachedByKeysShowsItsHintAfterTheRestAndReadsItsDrops) {
  Focus(form3->ListView1);
  form3->ListView1->setCurrentIndex(form3->ListView1->model()->index(0, 0));
  QToolTip::hideText();
  Type(Qt::Key_Down);                   // to Aa
  EXPECT_FALSE(QToolTip::isVisible());  // not before the rest
  EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
  EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("Aa\n---------\nApple")));
  QToolTip::hideText();

  // A screen reader reads the drops as the row's description, while the hints are on.
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form3->ListView1);
  QAccessibleInterface* cell = list->tableInterface()->cellAt(1, 0);
  ASSERT_NE(nullptr, cell);
  EXPECT_EQ(QStringLiteral("Aa\n---------\nApple"), cell->text(QAccessible::Description));
  form3->N1->trigger();
  EXPECT_EQ(QString(), cell->text(QAccessible::Description));
}

TEST_F(MobListKeys, AVerticalScrollBarTakesItsRoomFromTheLastColumn) {
  std::vector<std::string> many(40, "Aa");
  WriteLines("dat/prt.txt", many);
  // Each layout fills the list anew, now with more rows than the window shows.
  for (QAction* layout : {form3->EasyList, form3->NormalList, form3->DetailList}) {
    SCOPED_TRACE(layout->objectName().toStdString());
    ASSERT_FALSE(layout->isChecked());
    layout->trigger();
    ASSERT_EQ(40, form3->ListView1->model()->rowCount());
    QTreeView* list = form3->ListView1;
    QHeaderView* header = list->header();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->verticalScrollBar()->isVisible(); }, 2000));
    QTest::qWait(50);
    const int last = header->count() - 1;
    EXPECT_LE(header->sectionPosition(last) + header->sectionSize(last), list->viewport()->width());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    EXPECT_GE(header->sectionSize(last), 40);
  }
}

}  // namespace

namespace {

// Two maps with pictures of their own sizes and a mob each; the second one is shown, chosen in
// the selector by the arrow key.
class TextNamingNoMap : public DesktopInput {
 protected:
  void SetUp() override {
    WriteTables({"prt=Prontera", "maze=Maze"}, {MobLine("Aa"), MobLine("Bb")}, {});
    WritePicture("prt", 200, 100);
    WritePicture("maze", 100, 200);
    WriteLines("dat/prt.txt", {"Aa"});
    WriteLines("dat/maze.txt", {"Bb"});
    services.beep = [this] { ++m_beeps; };
    Begin();
  }
  void Begin() {
    MakeWindows();
    form1->show();
    form3->show();
    form1->Timer1->stop();
  }
  // The item of an open menu chosen as a user does: Down to it, then Enter.
  static void ChooseByKeys(QMenu* menu, QAction* item) {
    ASSERT_NE(nullptr, menu);
    for (int i = 0; i < 12 && menu->activeAction() != item; ++i)
      QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(item, menu->activeAction());
    QTest::keyClick(menu, Qt::Key_Return);
  }
  // A command of the map window's menu, opened from its picture by Shift+F10.
  void MapMenu(QAction* item) {
    Focus(form1->Image1);
    Type(Qt::Key_F10, Qt::ShiftModifier);
    ChooseByKeys(OpenMenu(), item);
    CloseMenus();
  }
  QString Rows() const {
    QStringList rows;
    for (int r = 0; r < form3->ListView1->model()->rowCount(); ++r)
      rows << form3->ListView1->model()->index(r, 0).data().toString();
    return rows.join(QStringLiteral(","));
  }
  std::string Settings() const { return ReadFileBytes(m_dir.Path() / "tarnwick.ini"); }

  int m_beeps = 0;
};

// A typo in the selector leaves no map selected; the commands that reload the selected map then
// reload the map shown, with no box, and the close saves that map for the next start.
TEST_F(TextNamingNoMap, CommandsActOnTheMapShownAndTheCloseSavesIt) {
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"詳細 from the mob list's menu",
       [this] {
         Focus(form3->ListView1);
         Type(Qt::Key_F10, Qt::ShiftModifier);
         QMenu* menu = OpenMenu();
         ASSERT_EQ(form3->PopupMenu1, menu);
         QTest::keyClick(menu, Qt::Key_Down);
         QTest::keyClick(menu, Qt::Key_Right);
         ChooseByKeys(OpenMenu(), form3->DetailList);
         CloseMenus();
         EXPECT_TRUE(form3->DetailList->isChecked());
         EXPECT_EQ(20, form3->ListView1->model()->columnCount());
       }},
      {"最前面表示 off",
       [this] {
         MapMenu(form1->N3);
         EXPECT_FALSE(form1->N3->isChecked());
         EXPECT_FALSE(form3->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
       }},
      {"the mob window hidden and shown again",
       [this] {
         MapMenu(form1->Mob1);
         EXPECT_FALSE(form3->isVisible());
         MapMenu(form1->Mob1);
         EXPECT_TRUE(form3->isVisible());
       }},
  };
  for (const auto& [what, command] : commands) {
    SCOPED_TRACE(what);
    std::filesystem::remove(m_dir.Path() / "tarnwick.ini");
    EndWindows();
    Begin();
    Focus(form1->ComboBox1);
    Type(Qt::Key_Down);  // the second map, as a user picks it
    ASSERT_EQ(1, form1->ComboBox1->currentIndex());
    ASSERT_EQ(QStringLiteral("  maze"), form3->windowTitle());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("prontra"));
    ASSERT_EQ(-1, form1->ComboBox1->currentIndex());
    Type(Qt::Key_Tab);  // to 検索, which finds nothing and beeps
    ASSERT_EQ(form1->Button1, QApplication::focusWidget());
    m_beeps = 0;
    Type(Qt::Key_Space);
    EXPECT_EQ(1, m_beeps);

    command();
    EXPECT_TRUE(m_boxes.errors.isEmpty())
        << m_boxes.errors.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(QStringLiteral("prontra"), form1->ComboBox1->currentText()) << "the typed text stays";
    EXPECT_EQ(QStringLiteral("  maze"), form3->windowTitle());
    EXPECT_EQ(QStringLiteral("Bb"), Rows());
    EXPECT_EQ(QSize(100, 200), form1->Image1->Bitmap().size());

    // Closed as the window manager's close box closes it.
    QCloseEvent request;
    QApplication::sendEvent(form1->windowHandle(), &request);
    EXPECT_NE(std::string::npos, Settings().find("\r\nINDEX=1\r\n")) << Settings();
    EndWindows();
    Begin();
    EXPECT_EQ(1, form1->ComboBox1->currentIndex());
    EXPECT_EQ(QStringLiteral("  maze"), form3->windowTitle());
    EXPECT_TRUE(m_boxes.errors.isEmpty());
  }
}

}  // namespace

namespace {

// A map with its mob list and one without, chosen in the selector by the arrow keys.
class NoticeRow : public DesktopInput {
 protected:
  void SetUp() override {
    WriteTables({"prt=Prontera", "nolist=No List"}, {MobLine("Aa")}, {});
    WriteLines("dat/prt.txt", {"Aa"});
    MakeWindows();
    form1->show();
    form3->show();
    form1->Timer1->stop();
  }
  // The list's layout item chosen from its menu by keys: Shift+F10, into データ表示形式, Down to
  // the item, Enter.
  void ChooseLayout(QAction* item) {
    Focus(form3->ListView1);
    Type(Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = OpenMenu();
    ASSERT_EQ(form3->PopupMenu1, menu);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Right);
    QMenu* layouts = OpenMenu();
    ASSERT_EQ(form3->N2, layouts);
    for (int i = 0; i < 4 && layouts->activeAction() != item; ++i)
      QTest::keyClick(layouts, Qt::Key_Down);
    ASSERT_EQ(item, layouts->activeAction());
    QTest::keyClick(layouts, Qt::Key_Return);
    CloseMenus();
  }
};

// "マップ対応データがありません" is wider than the name column: the notice row gives it the whole
// row, in every layout, while the columns keep their widths.
TEST_F(NoticeRow, TheNoticeReadsWholeAndTheColumnsKeepTheirWidths) {
  Focus(form1->ComboBox1);
  Type(Qt::Key_Down);
  ASSERT_EQ(QStringLiteral("  nolist"), form3->windowTitle());
  const QString notice = U("マップ対応データがありません");
  struct Case {
    const char* what;
    QAction* item;
    bool checked_after;
    std::vector<int> widths;
  };
  const Case cases[] = {
      {"簡易", form3->EasyList, true, {120, 40, 40, 40, 40, 40}},
      {"通常", form3->NormalList, true, {120, 40, 40, 40, 70, 70, 70, 90, 90, 40, 40, 45}},
      {"詳細", form3->DetailList, true, {120, 40, 40, 40, 40, 70, 70, 70, 90, 90,
                                         90,  40, 40, 45, 40, 40, 40, 40, 40, 100}},
      {"詳細 again: no layout", form3->DetailList, false, {120, 40, 40, 40}},
  };
  QTreeView* list = form3->ListView1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChooseLayout(c.item);
    ASSERT_EQ(c.checked_after, c.item->isChecked());
    QApplication::processEvents();
    ASSERT_EQ(1, list->model()->rowCount());
    const QModelIndex row = list->model()->index(0, 0);
    EXPECT_EQ(notice, row.data().toString());
    EXPECT_LT(list->columnWidth(0), list->fontMetrics().horizontalAdvance(notice))
        << "the notice is wider than its column";
    // The item's text margins on either side, as the list's style gives them.
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    EXPECT_GE(list->visualRect(row).width(),
              list->fontMetrics().horizontalAdvance(notice) + margins);
    std::vector<int> widths;
    for (int col = 0; col < list->model()->columnCount(); ++col)
      widths.push_back(list->header()->sectionSize(col));
    // The last column gives a vertical scroll bar its room; there is none for one row.
    EXPECT_EQ(c.widths, widths);
  }
  // A map with mobs: its rows have their columns again.
  Focus(form1->ComboBox1);
  Type(Qt::Key_Up);
  ASSERT_EQ(QStringLiteral("  prt"), form3->windowTitle());
  EXPECT_FALSE(list->isFirstColumnSpanned(0, QModelIndex()));
  EXPECT_EQ(list->columnWidth(0), list->visualRect(list->model()->index(0, 0)).width());
}

}  // namespace

namespace {

// Run with QT_SCALE_FACTOR set (1.25, 1.5, 2); skipped at 1.
class ScaledMapWindow : public SearchTest {};

TEST_F(ScaledMapWindow, NoPictureFaceIsDrawnWithTheScreensOwnPixels) {
  WriteTables({"prt=Prontera"}, {MobLine("Aa")}, {});
  WriteLines("dat/prt.txt", {"Aa"});
  MakeWindows();
  form1->show();
  form3->show();
  const qreal scale = form1->Image1->devicePixelRatioF();
  if (scale == 1.0) GTEST_SKIP() << "needs a scaled screen (QT_SCALE_FACTOR)";
  ASSERT_FALSE(form1->ImageLoaded());
  const QImage& face = form1->Image1->Bitmap();
  EXPECT_EQ(scale, face.devicePixelRatio());
  // The control's size in its own pixels, each of them made of the screen's pixels.
  EXPECT_EQ(form1->Image1->size(), face.deviceIndependentSize().toSize());
  EXPECT_EQ((QSizeF(form1->Image1->size()) * scale).toSize(), face.size());
}

}  // namespace
