#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "controls/TCButton.h"
#include "mapwindow/TForm1.h"
#include "mobwindow/TForm3.h"
#include "platform/Language.h"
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

// Qt's own context menus (the typed fields' and the limit spin boxes') speak the interface's
// language: opened by a right click as a user opens them.
TEST_F(SearchFrameTest, QtsOwnContextMenusFollowTheInterfaceLanguage) {
  using platform::Language;
  struct Case {
    const char* what;
    QWidget* control;
    Language language;
    QStringList entries;  // some of the menu's entries, in its order
  };
  const Case cases[] = {
      {"mob name, Japanese",
       Form4->Edit1,
       Language::kJapanese,
       {QString::fromUtf8("元に戻す(&U)"), QString::fromUtf8("やり直す(&R)"),
        QString::fromUtf8("切り取り(&T)"), QString::fromUtf8("コピー(&C)"),
        QString::fromUtf8("貼り付け(&P)")}},
      {"mob name, English",
       Form4->Edit1,
       Language::kEnglish,
       {QStringLiteral("&Undo"), QStringLiteral("&Redo"), QStringLiteral("Cu&t"),
        QStringLiteral("&Copy"), QStringLiteral("&Paste")}},
      {"Flee limit, Japanese",
       Form2->Flee,
       Language::kJapanese,
       {QString::fromUtf8("元に戻す(&U)"), QString::fromUtf8("上(&S)"),
        QString::fromUtf8("下(&D)")}},
      {"Hit limit, English",
       Form2->Hit,
       Language::kEnglish,
       {QStringLiteral("&Undo"), QStringLiteral("&Step up"), QStringLiteral("Step &down")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const platform::Translations translations(c.language);
    QWidget* window = c.control->window();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // A spin box's menu runs in a loop of its own: read it from inside that loop, then close it.
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (const QAction* action : menu->actions())
          if (!action->isSeparator()) shown << action->text().section(QLatin1Char('\t'), 0, 0);
        menu->close();
      }
    });
    // The right button pressed and released over the field, as the platform delivers it.
    const QPoint at = c.control->mapTo(window, c.control->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, at);
    EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown.isEmpty(); }, 2000));
    QStringList wanted = shown;
    wanted.removeIf([&c](const QString& entry) { return !c.entries.contains(entry); });
    EXPECT_EQ(c.entries, wanted) << shown.join(QLatin1Char('|')).toStdString();
    window->hide();
  }
}

namespace {
// The same data under the English interface, installed before the windows are made, as the
// start-up does.
class EnglishSearchTest : public SearchTest {
 protected:
  void SetUp() override {
    WriteTables({"one=One", "two=Two", "three=Three"},
                {MobLine("Aa"), MobLine("Bb"), MobLine("Cc")}, {});
    WriteLines("dat/one.txt", {"Aa"});
    WriteLines("dat/two.txt", {"Aa", "Bb"});
    WriteLines("dat/three.txt", {"Cc"});
    MakeWindows();
  }

  // Every text a control of `dialog` shows or gives screen readers.
  static QStringList TextsOf(const SearchDialog* dialog) {
    QStringList texts = {dialog->windowTitle()};
    for (const QWidget* w : dialog->findChildren<QWidget*>()) {
      texts << w->accessibleName() << w->toolTip();
      if (const auto* button = qobject_cast<const QAbstractButton*>(w)) texts << button->text();
      if (const auto* label = qobject_cast<const QLabel*>(w)) texts << label->text();
      if (const auto* group = qobject_cast<const QGroupBox*>(w)) texts << group->title();
      if (const auto* tabs = qobject_cast<const QTabWidget*>(w))
        for (int i = 0; i < tabs->count(); ++i)
          texts << tabs->tabText(i);
    }
    texts.removeAll(QString());
    return texts;
  }

  static bool HasJapanese(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
      const char16_t u = c.unicode();
      return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) ||
             (u >= 0xFF00 && u <= 0xFFEF);
    });
  }

  platform::Translations m_english{platform::Language::kEnglish};
};
}  // namespace

TEST_F(EnglishSearchTest, DialogsSpeakEnglishAndCountInWholeSentences) {
  for (const SearchDialog* dialog :
       {static_cast<SearchDialog*>(Form2), static_cast<SearchDialog*>(Form4)}) {
    SCOPED_TRACE(dialog->objectName().toStdString());
    const QStringList texts = TextsOf(dialog);
    EXPECT_GT(texts.size(), 5);
    for (const QString& text : texts)
      EXPECT_FALSE(HasJapanese(text)) << text.toStdString();
  }
  EXPECT_EQ(QStringLiteral("Map Search"), Form2->windowTitle());
  EXPECT_EQ(QStringLiteral("Mob Search"), Form4->windowTitle());
  EXPECT_EQ(QStringLiteral("Flee limit"), Form2->Flee->accessibleName());
  QStringList races;
  for (const QRadioButton* r : Form2->RadioGroup1->findChildren<QRadioButton*>())
    races << r->text();
  EXPECT_TRUE(races.contains(QStringLiteral("Demi-Human"))) << races.join(u' ').toStdString();

  // The count as one sentence with the number's own form of the noun.
  const struct {
    const char* typed;
    const char* count;
  } searches[] = {{"Zz", "0 maps"}, {"Cc", "1 map"}, {"Aa", "2 maps"}};
  EXPECT_EQ(QStringLiteral("0 maps"), Count(Form4));
  for (const auto& s : searches) {
    SCOPED_TRACE(s.typed);
    Form4->Edit1->setText(QString::fromLatin1(s.typed));
    Form4->Button1->click();
    EXPECT_EQ(QString::fromLatin1(s.count), Count(Form4));
  }
}
