/*
 * Checks how the names of a mob list become rows for the mob window, together with the columns,
 * window width and count text that go with them. BuildMobRows looks each non-empty name up in the
 * mob table and returns the rows made, plus a failure when a number in a mob's line cannot be
 * read. Unknown names and lines of the wrong length become Error rows and do not stop the build.
 * The layout decides which cells a row shows; with none checked the common four columns remain.
 */
#include <gtest/gtest.h>

#include "mobwindow/MobRows.h"
#include "support/TestData.h"

namespace {
// MobLine rows here are of a ranged boss (class 1, ranged 1).
const std::string kAtkText =
    "40\x81\x60"
    "48";  // 40～48
// The class text, a blank and the ranged text make up the remark, which only the Detail layout
// shows, in its last column.
const std::string kRemark =
    "BOSS\x91\xae\x90\xab \x89\x93\x8b\x97\x97\xa3\x8d\x55\x8c\x82";  // BOSS属性 遠距離攻撃

// Position 0 is the caption and position n is cells[n - 1], so the size is the row's cells plus
// one.
std::vector<std::string> Texts(const MobRow& row) {
  std::vector<std::string> texts{row.caption};
  texts.insert(texts.end(), row.cells.begin(), row.cells.end());
  return texts;
}
}  // namespace

TEST(BuildMobRows, CompleteRowInEachLayout) {
  const Table mobs({MobLine("Rat", {{8, "1"}, {9, "1"}})});
  struct Case {
    const char* what;
    std::optional<ViewStyle> style;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"easy", ViewStyle::kEasy, {"Rat", "R", "S", "E", "35", "105"}},
      {"normal",
       ViewStyle::kNormal,
       {"Rat", "R", "S", "E", "50", "5", "3", kAtkText, "5+12", "35", "105", "2"}},
      {"detail", ViewStyle::kDetail, {"Rat", "R",      "S",    "E",   "10", "50",   "5",
                                      "3",   kAtkText, "5+12", "0+9", "35", "105",  "2",
                                      "12",  "5",      "3",    "20",  "14", kRemark}},
      {"none checked", std::nullopt, {"Rat", "R", "S", "E"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MobListRows built = BuildMobRows(mobs, {"Rat"}, c.style);
    ASSERT_EQ(1u, built.rows.size());
    EXPECT_EQ(c.texts, Texts(built.rows[0]));
    EXPECT_FALSE(built.failure);
  }
}

TEST(BuildMobRows, OneRowPerNonEmptyLineInFileOrder) {
  const Table mobs({MobLine("A", {{8, "1"}, {9, "1"}}), MobLine("B", {{8, "1"}, {9, "1"}}),
                    MobLine("C", {{8, "1"}, {9, "1"}}) + "\t"});
  const MobListRows built =
      BuildMobRows(mobs, {"A", "", "B", "A", "B ", "Nobody", "C", " "}, ViewStyle::kEasy);
  std::vector<std::string> captions;
  for (const MobRow& row : built.rows)
    captions.push_back(row.caption);
  // "B " has a trailing blank, Nobody is not in the table, C's line has 20 fields, and a line of
  // one blank is a name like any other.
  EXPECT_EQ((std::vector<std::string>{"A", "B", "A", "Error", "Error", "Error", "Error"}),
            captions);
  // Row 3 is the one for "B ". The empty line made no row, so eight names give seven rows.
  EXPECT_TRUE(built.rows[3].cells.empty());
  EXPECT_FALSE(built.failure);
}

TEST(BuildMobRows, BadNumberStopsAtThatRowWithItsFirstFourTexts) {
  const Table mobs({MobLine("A", {{8, "1"}, {9, "1"}}), MobLine("B", {{8, "1"}, {9, "1"}}),
                    MobLine("C", {{8, "1"}, {9, "1"}, {11, "7 "}}),
                    MobLine("D", {{8, "1"}, {9, "1"}}), MobLine("E", {{8, "1"}, {9, "1"}})});
  // Field 11 of C has a blank behind its 7, which the number conversion refuses. D and E are then
  // not built, though their lines are good.
  const MobListRows built = BuildMobRows(mobs, {"A", "B", "C", "D", "E"}, ViewStyle::kNormal);
  ASSERT_EQ(3u, built.rows.size());
  EXPECT_EQ(12u, Texts(built.rows[1]).size());
  // Caption and first three cells are plain texts, so they are in the row before a number can
  // fail.
  EXPECT_EQ((std::vector<std::string>{"C", "R", "S", "E"}), Texts(built.rows[2]));
  ASSERT_TRUE(built.failure);
  EXPECT_STREQ("'7 ' is not a valid integer value", built.failure->what());
}

TEST(BuildMobRows, EveryFigureIsDerivedWhateverTheLayoutShows) {
  // Easy shows no MDEF, yet a bad INT fails the row; so it does with none checked.
  const Table mobs({MobLine("A", {{8, "1"}, {9, "1"}, {12, "x"}})});
  for (const std::optional<ViewStyle> style :
       {std::optional(ViewStyle::kEasy), std::optional<ViewStyle>()}) {
    const MobListRows built = BuildMobRows(mobs, {"A"}, style);
    // With no layout checked a good row has three cells too, so there only the failure tells a bad
    // row from a good one.
    ASSERT_TRUE(built.failure);
    EXPECT_STREQ("'x' is not a valid integer value", built.failure->what());
    EXPECT_EQ(3u, built.rows[0].cells.size());
  }
}

TEST(BuildMobRows, EmptyListGivesNoRows) {
  const MobListRows built =
      BuildMobRows(Table({MobLine("A", {{8, "1"}, {9, "1"}})}), {}, ViewStyle::kEasy);
  EXPECT_TRUE(built.rows.empty());
  EXPECT_FALSE(built.failure);
}

TEST(MobColumns, LayoutsAddToTheCommonFourAndSetTheirWidth) {
  struct Case {
    std::optional<ViewStyle> style;
    std::size_t columns;
    int widths;  // sum of the column widths
    std::optional<int> window;
  };
  // The common four take 120 + 3 * 40 = 240. Normal's columns sum to 755 in a window of 770,
  // Detail's to 1185 in 1200 and Easy's to 320 in 340. With no layout there is no width to set, so
  // the window keeps the one it has.
  const Case cases[] = {
      {ViewStyle::kEasy, 6, 240 + 80, 340},
      {ViewStyle::kNormal, 12, 240 + 210 + 180 + 80 + 45, 770},
      {ViewStyle::kDetail, 20, 240 + 40 + 210 + 270 + 80 + 45 + 200 + 100, 1200},
      {std::nullopt, 4, 240, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::vector<MobColumn> columns = MobColumns(c.style);
    int widths = 0;
    for (const MobColumn& column : columns)
      widths += column.width;
    EXPECT_EQ(c.columns, columns.size());
    EXPECT_EQ(c.widths, widths);
    EXPECT_EQ(c.window, LayoutWidth(c.style));
  }
}

TEST(MobCountText, CountsEveryListedMobAndNamesAMissingList) {
  struct Case {
    const char* what;
    std::vector<MobRow> rows;
    std::string text;
  };
  // An Error row counts like a mob, so the second case gives 3, while a lone notice row gives its
  // message and not a count of 1.
  const Case cases[] = {
      {"no mobs", {}, "Mob 0\x91\xcc"},  // Mob 0体
      {"two mobs and an error row",
       {MobRow{"A", {"1"}}, ErrorRow(), MobRow{"A", {"1"}}},
       "Mob 3\x91\xcc"},
      {"no mob list file",
       {NoticeRow()},
       "\x83\x7d\x83\x62\x83\x76\x91\xce\x89\x9e\x83\x66\x81\x5b\x83\x5e\x82\xaa\x82\xa0\x82\xe8"
       "\x82\xdc\x82\xb9\x82\xf1"},  // マップ対応データがありません
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.text, MobCountText(c.rows));
  }
}
