/*
 * Tests the map search by mob name and by dropped item through its window. SetUp writes an item
 * table and five map lists, Set fills in the form, and a click on Button1 gives the maps and the
 * count to compare. Names are held as CP932 bytes in the files but typed as Unicode, so the cases
 * also cover what happens when matching works on bytes instead of characters.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "controls/TCButton.h"
#include "search/SearchFixture.h"
#include "search/TForm4.h"

namespace {
const std::string kA = "\x83\x41";   // ア: its second byte is "A"
const std::string kDi = "\x83\x61";  // ヂ: its second byte is "a"

class NameSearchTest : public SearchTest {
 protected:
  // The mob table holds only Poring, yet maps are found by Ghost and by ア: a mob name is matched
  // against the lines of the map list and needs no table line.
  void SetUp() override {
    // ItemTable: a mob's name, then what it drops. Poporing drops nothing.
    WriteTables({"m_mix=Mix"}, {MobLine("Poring")},
                {"Poring\tJellopy\tApple", "Ghost\tEctoplasm", "Lunatic\tClover"});
    WriteLines("dat/m_a.txt", {kA, "Lunatic"});
    WriteLines("dat/m_di.txt", {kDi});
    WriteLines("dat/m_mix.txt", {"Ghost", "", "Poring"});  // a blank line is no error here
    WriteLines("dat/m_poporing.txt", {"Poporing", "Ghost"});
    WriteLines("dat/m_poring.txt", {"Poring", "Lunatic"});
    MakeWindows();
  }

  // Ticks and texts (UTF-8, typed as the user types them).
  void Set(bool mob, const char* mob_name, bool item, const char* item_name, bool partial) {
    // Texts are filled in even for an unticked condition, so that a case can show they are
    // ignored. The one `partial` box applies to both names.
    Form4->MobCheck->setChecked(mob);
    Form4->Edit1->setText(QString::fromUtf8(mob_name));
    Form4->ItemCheck->setChecked(item);
    Form4->Edit2->setText(QString::fromUtf8(item_name));
    Form4->CheckBox1->setChecked(partial);
  }
};
}  // namespace

TEST_F(NameSearchTest, FindsMapsByMobNameOrDroppedItem) {
  struct Case {
    const char* what;
    bool mob;
    const char* mob_name;
    bool item;
    const char* item_name;
    bool partial;
    std::vector<std::string> found;
  };
  // Partial matching compares bytes as they are: "poring" is inside "Poporing" but not "Poring",
  // and "A" (0x41) is found in the second byte of ア. Exact matching ignores letter case byte by
  // byte, so ア (83 41) also equals ヂ (83 61).
  const Case cases[] = {
      {"part of names", true, "oring", false, "", true, {"m_mix", "m_poporing", "m_poring"}},
      {"partial, letter case counts", true, "poring", false, "", true, {"m_poporing"}},
      {"exact, other letter case", true, "poring", false, "", false, {"m_mix", "m_poring"}},
      {"exact, part of a name", true, "Porin", false, "", false, {}},
      {"partial, on a second byte", true, "A", false, "", true, {"m_a"}},
      {"exact, second bytes folded", true, "ア", false, "", false, {"m_a", "m_di"}},
      {"partial, Japanese as typed", true, "ア", false, "", true, {"m_a"}},
      {"dropped item", false, "", true, "Jellopy", true, {"m_mix", "m_poring"}},
      {"dropped item, exact", false, "", true, "jellopy", false, {"m_mix", "m_poring"}},
      {"the mob's own name is no drop", false, "", true, "Poring", true, {}},
      {"unticked name ignored", false, "Ghost", true, "Clover", true, {"m_a", "m_poring"}},
      // m_poporing has Ghost, but Poporing has no ItemTable line: it drops nothing.
      {"name and drop by different mobs", true, "Ghost", true, "Jellopy", true, {"m_mix"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set(c.mob, c.mob_name, c.item, c.item_name, c.partial);
    Form4->Button1->click();
    EXPECT_EQ(c.found, Results(Form4));
    EXPECT_EQ(CountOf(c.found.size()), Count(Form4));
  }
  EXPECT_TRUE(m_boxes.errors.isEmpty());
}

TEST_F(NameSearchTest, ATickedConditionWithoutTextRunsNoSearch) {
  struct Case {
    const char* what;
    bool mob;
    const char* mob_name;
    bool item;
    const char* item_name;
  };
  const Case cases[] = {
      {"nothing ticked", false, "Ghost", false, "Clover"},
      {"mob name empty", true, "", false, "Clover"},
      {"item name empty", true, "Ghost", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a search that finds two maps; otherwise an empty list afterwards would
    // not show that the click cleared it.
    Set(true, "Ghost", false, "", true);
    Form4->Button1->click();
    ASSERT_EQ((std::vector<std::string>{"m_mix", "m_poporing"}), Results(Form4));
    Set(c.mob, c.mob_name, c.item, c.item_name, true);
    Form4->Button1->click();
    // One ticked condition without text is enough to stop the search: in the last case Ghost alone
    // would have found two maps.
    EXPECT_TRUE(Results(Form4).empty());
    EXPECT_EQ(CountOf(0), Count(Form4));
  }
}
