#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "controls/TCButton.h"
#include "mapwindow/TForm1.h"
#include "mobwindow/TForm3.h"
#include "search/ResultList.h"
#include "search/SearchFixture.h"
#include "search/TForm2.h"
#include "search/TForm4.h"

namespace {
// Every map lists the mob Aa, so a mob search for "Aa" finds them all.
class SearchFrameTest : public SearchTest {
 protected:
  void SetUp() override {
    WriteTables({"prt=Prontera", "dup=Dup one", "brute=Brute field", "dup=Dup two"},
                {MobLine("Aa")}, {});
    WriteLines("dat/brute.txt", {"Aa"});
    WriteLines("dat/dup.txt", {"Aa"});
    WriteLines("dat/Prt.txt", {"Aa"});  // differs from the key prt in letter case only
    WritePicture("brute", 64, 16);      // an aspect the map window does not have
    MakeWindows();
  }

  void SearchAll() {
    Form4->Edit1->setText(QStringLiteral("Aa"));
    Form4->Button1->click();
  }
};
}  // namespace

TEST_F(SearchFrameTest, DialogsStartHiddenAndClosingOnlyHides) {
  for (SearchDialog* dialog :
       {static_cast<SearchDialog*>(Form2), static_cast<SearchDialog*>(Form4)}) {
    SCOPED_TRACE(dialog->objectName().toStdString());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(QSize(332, 296), dialog->size());
    EXPECT_FALSE(dialog->windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(CountOf(0), Count(dialog));
  }
  EXPECT_EQ(QString::fromUtf8("マップ検索"), Form2->windowTitle());
  EXPECT_EQ(QString::fromUtf8("Mob検索"), Form4->windowTitle());

  form1->Mob2Click();
  SearchAll();
  EXPECT_TRUE(Form4->close());
  EXPECT_FALSE(Form4->isVisible());
  EXPECT_EQ(Form4, form4.get()) << "closing destroys nothing";
  EXPECT_EQ((std::vector<std::string>{"brute", "dup", "Prt"}), Results(Form4));
  EXPECT_EQ(CountOf(3), Count(Form4));
}

TEST_F(SearchFrameTest, OpensBelowTheMobWindowEvenWhileItIsHidden) {
  const auto below_mob_window = [] {
    const QRect frame = Form3->frameGeometry();
    return QPoint(frame.left(), frame.top() + frame.height());
  };
  form3->show();
  form3->move(120, 40);
  QApplication::processEvents();
  form1->N9Click();
  EXPECT_TRUE(Form2->isVisible());
  EXPECT_EQ(below_mob_window(), Form2->frameGeometry().topLeft());

  // Searching, then moving and hiding the mob window: reopening follows it and keeps the list.
  Form2->SyuzokuCheck->setChecked(true);
  Form2->Button1->click();
  const std::vector<std::string> found = Results(Form2);
  form3->move(300, 200);
  form3->hide();
  form1->N9Click();
  EXPECT_EQ(QPoint(300, 200 + form3->frameGeometry().height()), Form2->frameGeometry().topLeft());
  EXPECT_EQ(below_mob_window(), Form2->frameGeometry().topLeft());
  EXPECT_EQ(found, Results(Form2));
  EXPECT_TRUE(Form2->SyuzokuCheck->isChecked());

  form1->Mob2Click();
  EXPECT_TRUE(Form4->isVisible());
  EXPECT_EQ(below_mob_window(), Form4->frameGeometry().topLeft());
}

TEST_F(SearchFrameTest, ChoosingAResultLoadsItsMapWithoutRefitting) {
  form1->Mob2Click();
  SearchAll();
  ASSERT_EQ((std::vector<std::string>{"brute", "dup", "Prt"}), Results(Form4));
  const QSize map_window = form1->size();
  ResultList* list = Form4->ListBox1;

  ClickRow(list, 0);
  EXPECT_EQ(2, form1->ComboBox1->currentIndex());
  EXPECT_EQ(QStringLiteral("  brute"), form3->windowTitle());
  EXPECT_TRUE(form1->ImageLoaded());

  // The arrow keys step through the results, each step loading; of two lines with the key dup
  // both are loaded in turn and the second stays selected.
  PressKey(list, Qt::Key_Down);
  EXPECT_EQ(1, list->currentIndex().row());
  EXPECT_EQ(3, form1->ComboBox1->currentIndex());
  EXPECT_EQ(QStringLiteral("  dup"), form3->windowTitle());

  // Prt is no key: the key prt differs in letter case.
  PressKey(list, Qt::Key_Down);
  EXPECT_EQ(2, list->currentIndex().row());
  EXPECT_EQ(3, form1->ComboBox1->currentIndex());
  EXPECT_EQ(QStringLiteral("  dup"), form3->windowTitle());

  // A click on the row already selected loads its map again.
  ClickRow(list, 0);
  form1->ComboBox1->setCurrentIndex(0);
  form1->LoadSelectedMap();
  ASSERT_EQ(QStringLiteral("  prt"), form3->windowTitle());
  ClickRow(list, 0);
  EXPECT_EQ(2, form1->ComboBox1->currentIndex());
  EXPECT_EQ(QStringLiteral("  brute"), form3->windowTitle());

  EXPECT_EQ(map_window, form1->size()) << "a chosen result does not refit the map window";
  EXPECT_TRUE(m_boxes.errors.isEmpty()) << m_boxes.errors.join(QStringLiteral("\n")).toStdString();
}
