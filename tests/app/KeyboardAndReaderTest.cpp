// The windows from the keyboard and through a screen reader's eyes. Keys go to the widget that
// has the focus, with the shortcut-override step first, as the platform delivers typed keys.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include "controls/TCButton.h"
#include "mapwindow/MapImage.h"
#include "mapwindow/TForm1.h"
#include "mobwindow/TForm3.h"
#include "search/SearchFixture.h"
#include "search/TForm2.h"
#include "search/TForm4.h"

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

}  // namespace
