/*
 * Tests the map search by mob conditions through its window: a test writes lists of mob names
 * under dat, ticks boxes, clicks Button1 and compares the listed maps and the shown count. SetUp
 * writes the tables and makes the windows; each test writes its lists only afterwards, so the
 * lists are read at the click. The mobs' figures let the flee and hit limits be met exactly and
 * then missed by one. Error texts are collected in m_boxes, where the tests read them.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <filesystem>

#include "controls/TCButton.h"
#include "search/ResultList.h"
#include "search/SearchFixture.h"
#include "search/TForm2.h"

namespace {
// The first two bytes are one CP932 character and the third is a digit. Aa and Bb therefore share
// an element only if the search compares the character and leaves out the digit.
const std::string kWater1 = "\x90\x85\x31";  // 水1
const std::string kWater2 = "\x90\x85\x32";  // 水2: the same element character
const std::string kEarth = "\x92\x6e\x31";   // 地1
const std::string kFire = "\x89\xce\x31";    // 火1
const std::string kWind = "\x95\x97\x31";    // 風1

// clang-format off
// name, race, size, element, level, AGI, DEX, class    -> required hit, required flee
const std::vector<std::string> kMobs = {
    MobLine("Aa", {{kRace, "Brute"}, {kSize, "S"}, {kElement, kWater1}, {kLevel, "10"}, {kAgi, "10"}, {kDex, "20"}}),  //  40, 105
    MobLine("Bb", {{kRace, "Brute"}, {kSize, "M"}, {kElement, kWater2}, {kLevel, "10"}, {kAgi, "30"}, {kDex, "43"}}),  //  60, 128
    MobLine("Cc", {{kRace, "Demon"}, {kSize, "M"}, {kElement, kEarth}, {kLevel, "20"}, {kAgi, "40"}, {kDex, "40"}}),   //  80, 135
    MobLine("Dd", {{kRace, "Brute"}, {kSize, "S"}, {kElement, kWind}, {kLevel, "10"}, {kAgi, "10"}, {kDex, "10"}}),    //  40,  95
    MobLine("Boss", {{kRace, "Demon"}, {kSize, "L"}, {kElement, kFire}, {kLevel, "90"}, {kAgi, "90"}, {kDex, "90"}, {kClass, "1"}}),
    MobLine("Weed", {{kRace, "Plant"}, {kSize, "S"}, {kElement, kEarth}, {kLevel, "1"}, {kAgi, "0"}, {kDex, "0"}, {kClass, "5"}}),
    "Bad\tBrute\tS\tW\tx\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0",  // level "x"
};
// clang-format on

class MobConditionSearchTest : public SearchTest {
 protected:
  void SetUp() override {
    WriteTables({"brute=Brute field"}, kMobs, {});
    MakeWindows();
  }

  // Ticks exactly the named boxes; the limits as given.
  void Tick(std::initializer_list<QCheckBox*> ticked, int flee = 128, int hit = 128) {
    // Each of the seven boxes is set or cleared, so nothing ticked for one case carries over into
    // the next.
    for (QCheckBox* box : {Form2->SyuzokuCheck, Form2->SizeCheck, Form2->ZokuseiCheck,
                           Form2->FleeCheck, Form2->HitCheck, Form2->KusaCheck, Form2->BossCheck})
      box->setChecked(std::find(ticked.begin(), ticked.end(), box) != ticked.end());
    // Both limits are set even when their boxes are not ticked. An unticked limit must not count:
    // the race case finds "twice", whose mobs need flee 135, with the limit at 128.
    Form2->Flee->setValue(flee);
    Form2->Hit->setValue(hit);
  }
};
}  // namespace

TEST_F(MobConditionSearchTest, FindsTheMapsWhoseRemainingMobsMeetEveryTickedCondition) {
  // Without the boss only Aa is left here, and single.txt has one mob from the start; no case
  // below expects either. twice.txt, with the same mob on two lines, is expected in several, so a
  // map needs at least two remaining lines.
  WriteLines("dat/boss_pair.txt", {"Aa", "Boss"});
  WriteLines("dat/brute.txt", {"Aa", "Bb"});
  WriteLines("dat/brute_wind.txt", {"Aa", "Dd"});
  WriteLines("dat/medium.txt", {"Bb", "Cc"});
  WriteLines("dat/mixed.txt", {"Aa", "Cc"});
  WriteLines("dat/single.txt", {"Aa"});
  WriteLines("dat/twice.txt", {"Cc", "Cc"});
  WriteLines("dat/with_boss.txt", {"Aa", "Bb", "Boss"});
  WriteLines("dat/with_weed.txt", {"Bb", "Cc", "Weed"});
  TForm2* f = Form2;

  struct Case {
    const char* what;
    // The array behind this list lives as long as the Case built in braces below. A copy of a Case
    // that outlived `cases` would point at a dead array, so the loop takes them by reference.
    std::initializer_list<QCheckBox*> ticked;
    int flee, hit;
    std::vector<std::string> found;
  };
  // Required hit is level + AGI + 20 and required flee is level + DEX + 75. Bb needs 10 + 30 + 20
  // = 60 hit and 10 + 43 + 75 = 128 flee, so "brute" passes at exactly 60 and 128 and drops out at
  // 59 and 127. "brute_wind" stays, as its mobs need at most 40 and 105.
  const Case cases[] = {
      {"one race",
       {f->SyuzokuCheck, f->KusaCheck, f->BossCheck},
       128,
       128,
       {"brute", "brute_wind", "twice", "with_boss"}},
      {"one race, bosses counted",
       {f->SyuzokuCheck, f->KusaCheck},
       128,
       128,
       {"brute", "brute_wind", "twice"}},
      {"one size",
       {f->SizeCheck, f->KusaCheck, f->BossCheck},
       128,
       128,
       {"brute_wind", "medium", "twice", "with_weed"}},
      {"one size, plants counted",
       {f->SizeCheck, f->BossCheck},
       128,
       128,
       {"brute_wind", "medium", "twice"}},
      {"one element by its first character",
       {f->ZokuseiCheck, f->KusaCheck, f->BossCheck},
       128,
       128,
       {"brute", "twice", "with_boss"}},
      {"flee limit, equal passes",
       {f->FleeCheck, f->KusaCheck, f->BossCheck},
       128,
       128,
       {"brute", "brute_wind", "with_boss"}},
      {"flee limit one lower",
       {f->FleeCheck, f->KusaCheck, f->BossCheck},
       127,
       128,
       {"brute_wind"}},
      {"hit limit, equal passes",
       {f->HitCheck, f->KusaCheck, f->BossCheck},
       128,
       60,
       {"brute", "brute_wind", "with_boss"}},
      {"hit limit one lower", {f->HitCheck, f->KusaCheck, f->BossCheck}, 128, 59, {"brute_wind"}},
      {"race and size together",
       {f->SyuzokuCheck, f->SizeCheck, f->KusaCheck, f->BossCheck},
       128,
       128,
       {"brute_wind", "twice"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tick(c.ticked, c.flee, c.hit);
    f->Button1->click();
    // The vectors are compared in order, so `found` has to name the maps in the order they are
    // listed.
    EXPECT_EQ(c.found, Results(f));
    EXPECT_EQ(CountOf(c.found.size()), Count(f));
  }

  // The 詳細設定 tab is read by nothing.
  f->PageControl1->setCurrentWidget(f->TabSheet2);
  // The list still holds the two maps of the race and size case. The four names expected below
  // show both that the click refilled it and that these choices changed nothing against the first
  // case.
  f->RadioGroup1->findChildren<QRadioButton*>().at(3)->setChecked(true);
  f->RadioGroup3->findChildren<QRadioButton*>().at(0)->setChecked(true);
  Tick({f->SyuzokuCheck, f->KusaCheck, f->BossCheck});
  f->Button1->click();
  EXPECT_EQ((std::vector<std::string>{"brute", "brute_wind", "twice", "with_boss"}), Results(f));

  // With only the exclusion boxes ticked no search runs, and the last results go.
  Tick({f->KusaCheck, f->BossCheck});
  // Four maps are listed at this point, so an empty list can only come from this click clearing
  // it.
  f->Button1->click();
  EXPECT_TRUE(Results(f).empty());
  EXPECT_EQ(CountOf(0), Count(f));
  EXPECT_TRUE(m_boxes.errors.isEmpty());
}

TEST_F(MobConditionSearchTest, AnUnreadableListEndsTheSearchKeepingTheMapsBefore) {
  // Both sound lists hold two Brutes and would be found. With a_ok listed and c_ok missing, the
  // scan is shown to go by name and to stop at b_bad.
  WriteLines("dat/a_ok.txt", {"Aa", "Bb"});
  WriteLines("dat/c_ok.txt", {"Aa", "Bb"});
  const std::filesystem::path bad = m_dir.Path() / "dat" / "b_bad.txt";
  TForm2* f = Form2;

  const QString list_index = QString::fromUtf8("リストのインデックスが範囲を超えています (");
  struct Case {
    const char* what;
    std::vector<std::string> lines;  // empty: b_bad.txt is a folder
    bool exclusions;
    QString error;
  };
  // The number in the list error is the field asked for when a name has no table line: 8 is the
  // class, needed first when plants or bosses are excluded, and 1 is the race. "Bb " fails like a
  // blank line because names are not trimmed. "Bad" fails on its level although neither limit is
  // ticked.
  const Case cases[] = {
      {"blank line, class read first", {"Aa", "", "Bb"}, true, list_index + QStringLiteral("8)")},
      {"blank line, race read first", {"Aa", "", "Bb"}, false, list_index + QStringLiteral("1)")},
      {"name with a trailing blank", {"Aa", "Bb "}, true, list_index + QStringLiteral("8)")},
      {"bad number", {"Aa", "Bad"}, true, QStringLiteral("'x' is not a valid integer value.")},
      {"a folder named like a list",
       {},
       true,
       QString::fromUtf8("ファイル ") + QString::fromStdString(bad.string()) +
           QString::fromUtf8(" は開けません.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before may have left a file or a folder here; remove_all takes either, and is no
    // error when there is nothing yet.
    std::filesystem::remove_all(bad);
    if (c.lines.empty())
      std::filesystem::create_directory(bad);
    else
      WriteLines("dat/b_bad.txt", c.lines);
    // Cleared for each case, so that the comparison below also proves that exactly one box was
    // shown.
    m_boxes.errors.clear();
    if (c.exclusions)
      Tick({f->SyuzokuCheck, f->KusaCheck, f->BossCheck});
    else
      Tick({f->SyuzokuCheck});
    f->Button1->click();
    EXPECT_EQ(std::vector<std::string>{"a_ok"}, Results(f));
    EXPECT_EQ(CountOf(0), Count(f)) << "the count is set only when the scan completes";
    EXPECT_EQ(QStringList{c.error}, m_boxes.errors);
    // A list box left with updates off would no longer repaint, so the failing path has to turn
    // them on again as well.
    EXPECT_TRUE(f->ListBox1->updatesEnabled());
  }

  // Once the list is sound the same search finds both maps.
  std::filesystem::remove_all(bad);
  // The boxes are still as the last case set them, so the missing b_bad is the only difference.
  f->Button1->click();
  EXPECT_EQ((std::vector<std::string>{"a_ok", "c_ok"}), Results(f));
  EXPECT_EQ(CountOf(2), Count(f));
}
