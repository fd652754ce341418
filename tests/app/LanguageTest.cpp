// The interface in English, walked as a user meets it, and the menu that chooses the language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <fstream>
#include <iterator>

#include "data/MobRecord.h"
#include "mapwindow/MapImage.h"
#include "mapwindow/TForm1.h"
#include "mobwindow/TForm3.h"
#include "platform/Language.h"
#include "search/SearchFixture.h"
#include "search/TForm2.h"
#include "search/TForm4.h"
#include "support/TestData.h"

namespace {

bool HasJapanese(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) ||
           (u >= 0xFF00 && u <= 0xFFEF);
  });
}

// Every text a window shows or gives screen readers: its title, its controls' captions, names,
// descriptions and tips, its menus' items and the mob list's headings. The map selector's
// entries and the list's cells are the player's data and stay out.
QStringList TextsOf(QWidget* window) {
  QStringList texts = {window->windowTitle()};
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    texts << w->accessibleName() << w->accessibleDescription() << w->toolTip();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) texts << button->text();
    if (const auto* label = qobject_cast<const QLabel*>(w)) texts << label->text();
    if (const auto* menu = qobject_cast<const QMenu*>(w)) {
      texts << menu->title();
      for (const QAction* action : menu->actions())
        texts << action->text() << action->toolTip();
    }
    if (const auto* header = qobject_cast<const QHeaderView*>(w)) {
      for (int i = 0; i < header->count(); ++i)
        for (const int role : {Qt::DisplayRole, Qt::AccessibleTextRole, Qt::ToolTipRole})
          texts << header->model()->headerData(i, Qt::Horizontal, role).toString();
    }
  }
  texts.removeAll(QString());
  return texts;
}

// Types a map's display name into the selector and presses Enter, as a user picks a map.
void PickMap(TForm1* form1, const QString& name) {
  form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form1));
  QLineEdit* edit = form1->ComboBox1->lineEdit();
  edit->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, name);
  QTest::keyClick(edit, Qt::Key_Return);
}

// Opens the map window's menu with Shift+F10 and walks it with the keys to `item` of the
// language submenu, which Enter chooses.
void ChooseLanguageByKeys(TForm1* form1, QAction* item) {
  form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form1));
  form1->Image1->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_EQ(static_cast<QWidget*>(form1->PopupMenu1), QApplication::activePopupWidget());
  for (int i = 0; i < 20 && form1->PopupMenu1->activeAction() != form1->Language1->menuAction();
       ++i)
    QTest::keyClick(form1->PopupMenu1, Qt::Key_Down);
  ASSERT_EQ(form1->Language1->menuAction(), form1->PopupMenu1->activeAction());
  QTest::keyClick(form1->PopupMenu1, Qt::Key_Right);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return QApplication::activePopupWidget() == form1->Language1; }));
  for (int i = 0; i < 4 && form1->Language1->activeAction() != item; ++i)
    QTest::keyClick(form1->Language1, Qt::Key_Down);
  ASSERT_EQ(item, form1->Language1->activeAction());
  QTest::keyClick(form1->Language1, Qt::Key_Return);
  EXPECT_EQ(nullptr, QApplication::activePopupWidget());
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string StoredLanguage(const std::filesystem::path& ini) {
  const std::string bytes = FileBytes(ini);
  const std::size_t at = bytes.find("LANGUAGE=");
  if (at == std::string::npos) return {};
  return bytes.substr(at + 9, bytes.find('\r', at) - at - 9);
}

// A boss that attacks from afar on a map with a picture, a map without a mob list, and one whose
// picture is no bitmap.
class LanguageTest : public SearchTest {
 protected:
  void WriteData() {
    WriteTables({"field=Boss Field", "empty=Empty Plain", "broken=Broken Map"},
                {MobLine("Aa", {{kClass, "1"}, {kRanged, "1"}}), MobLine("Bb")}, {"Aa\tApple"});
    WriteLines("dat/field.txt", {"Aa", "Bb"});
    WriteLines("dat/broken.txt", {"Bb"});
    WritePicture("field", 40, 40);
    m_dir.Write("map/broken.bmp", "not a picture");
  }
  void SetUp() override {
    WriteData();
    MakeWindows();
    form1->Timer1->stop();
  }
};

class EnglishInterface : public LanguageTest {
 protected:
  // Installed before the windows are made, as the start-up does.
  platform::Translations m_english{platform::Language::kEnglish};
};

TEST_F(EnglishInterface, EveryWindowMenuAndBoxSpeaksEnglish) {
  form1->show();
  form3->show();
  QStringList texts;
  PickMap(form1.get(), QStringLiteral("Empty Plain"));
  EXPECT_EQ(QStringLiteral("No mob data for this map"),
            form3->ListView1->model()->index(0, 0).data());
  texts << TextsOf(form1.get()) << TextsOf(form3.get());
  PickMap(form1.get(), QStringLiteral("Boss Field"));
  // Every layout's headings; the fullest one shows the remark.
  for (QAction* layout : {form3->EasyList, form3->NormalList, form3->DetailList}) {
    layout->trigger();
    texts << TextsOf(form3.get());
  }
  const QAbstractItemModel* rows = form3->ListView1->model();
  EXPECT_EQ(QStringLiteral("Boss, ranged attack"), rows->index(0, rows->columnCount() - 1).data());
  EXPECT_EQ(QStringLiteral("Remarks"), rows->headerData(rows->columnCount() - 1, Qt::Horizontal));
  // What a reader heard last: the map and its count in one sentence.
  EXPECT_TRUE(texts.contains(QStringLiteral("field: 2 mobs"))) << texts.join(u'|').toStdString();
  // A shortened heading is named in full.
  EXPECT_TRUE(texts.contains(QStringLiteral("Crit. reduction")));

  form2->show();
  form4->show();
  texts << TextsOf(form2.get()) << TextsOf(form4.get());
  // The boxes: a picture that is no bitmap.
  PickMap(form1.get(), QStringLiteral("Broken Map"));
  ASSERT_EQ(1, m_boxes.errors.size());
  EXPECT_EQ(QStringLiteral("Invalid bitmap image."), m_boxes.errors[0]);
  texts << m_boxes.errors << m_boxes.captions;
  // The box after 日本語 is chosen speaks to a reader of Japanese, in Japanese.
  ChooseLanguageByKeys(form1.get(), form1->Japanese1);
  ASSERT_EQ(1, m_boxes.messages.size());
  EXPECT_TRUE(HasJapanese(m_boxes.messages[0]));

  // Each language is named in its own words in the language menu: 日本語 is the one for readers
  // of Japanese, whatever the interface speaks.
  texts.removeAll(QString::fromUtf8("日本語"));
  EXPECT_GT(texts.size(), 60);
  for (const QString& text : texts)
    EXPECT_FALSE(HasJapanese(text)) << text.toStdString();
}

// Chosen through the menu by keys, the language is kept in the settings file at once; a box says
// it takes effect at the next start, in the language chosen, and choosing the language already
// shown says nothing.
TEST_F(LanguageTest, TheMenuKeepsTheChosenLanguageForTheNextStart) {
  form1->show();
  ASSERT_TRUE(form1->Japanese1->isChecked());
  ChooseLanguageByKeys(form1.get(), form1->English1);
  EXPECT_EQ("en", StoredLanguage(services.settings_path));
  ASSERT_EQ(1, m_boxes.messages.size());
  EXPECT_EQ(QStringLiteral("The interface language changes at the next start."),
            m_boxes.messages[0]);
  EXPECT_TRUE(form1->English1->isChecked());

  ChooseLanguageByKeys(form1.get(), form1->Japanese1);
  EXPECT_EQ("ja", StoredLanguage(services.settings_path));
  EXPECT_EQ(1, m_boxes.messages.size());
  // The close writes it again, after the other keys.
  form1->close();
  const std::string bytes = FileBytes(services.settings_path);
  EXPECT_LT(bytes.find("SELLIST_VIEW="), bytes.find("LANGUAGE=ja"));
}

}  // namespace
