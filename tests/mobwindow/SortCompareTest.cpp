/*
 * Checks the sorting behind a click on a column header of the mob list. ColumnSortFor turns a
 * layout and a column position into a comparison and a cell index; SortedOrder applies the two and
 * returns the row indexes in their new order, leaving the rows themselves alone. A comparison that
 * needs a cell or a number throws Failure when it cannot get it, and SortedOrder lets that
 * through. Captions need neither, so they also sort lists with Error rows.
 */
#include <gtest/gtest.h>

#include "data/Failure.h"
#include "mobwindow/SortCompare.h"

namespace {
MobRow Row(std::string caption, std::vector<std::string> cells = {}) {
  return MobRow{std::move(caption), std::move(cells)};
}

// One cell at index 0, for the cell comparisons.
MobRow Cell(std::string text) { return Row("m", {std::move(text)}); }

// Reduces a result to -1, 0 or 1, so the cases do not depend on how large a number a comparison
// returns.
int Sign(int value) { return (value > 0) - (value < 0); }

// Turns the outcome into a text, so a comparison that does not throw shows up as a mismatch.
// Exceptions other than Failure pass on to the test.
std::string FailureOf(RowComparison compare, const MobRow& left, const MobRow& right,
                      std::size_t cell) {
  try {
    compare(left, right, cell);
  } catch (const Failure& f) {
    return f.what();
  }
  return "no failure";
}

// The number in brackets is the cell index asked for, so this text fits only comparisons of cell
// 3.
const std::string kListIndex3 =
    "\x83\x8a\x83\x58\x83\x67\x82\xcc\x83\x43\x83\x93\x83\x66\x83\x62\x83\x4e\x83\x58\x82\xaa"
    "\x94\xcd\x88\xcd\x82\xf0\x92\xb4\x82\xa6\x82\xc4\x82\xa2\x82\xdc\x82\xb7 (3)";
}  // namespace

TEST(RowComparisons, SignsOfWorkedCases) {
  struct Case {
    const char* what;
    RowComparison compare;
    MobRow left, right;
    int sign;
  };
  // Hex $1A is 26 and so above 25. ATK 120 beats 99 although its upper bound is the lower one.
  // Folding works byte by byte: 0x61 becomes 0x41 even as the second half of a character, which
  // makes two different characters equal. Byte 0x8f sorts after Z (0x5a) only when bytes are
  // compared unsigned.
  const Case cases[] = {
      {"numbers by value", CompareCellNumbers, Cell("20"), Cell("100"), -1},
      {"texts by bytes", CompareCellTexts, Cell("100"), Cell("20"), -1},
      {"number with blank in front", CompareCellNumbers, Cell(" 7"), Cell("7"), 0},
      {"hex number", CompareCellNumbers, Cell("$1A"), Cell("25"), 1},
      {"ATK by its lower bound", CompareBeforeTilde,
       Cell("120\x81\x60"
            "150"),
       Cell("99\x81\x60"
            "200"),
       1},
      {"DEF by the number before +", CompareBeforePlus, Cell("10+3"), Cell("9+30"), 1},
      {"DEF equal before +", CompareBeforePlus, Cell("7+9"), Cell("7+1"), 0},
      {"folded case", CompareCellTexts, Cell("abc"), Cell("ABC"), 0},
      {"second byte folded", CompareCellTexts, Cell("\x83\x61"), Cell("\x83\x41"), 0},  // ヂ, ア
      {"shorter text first", CompareCaptions, Row("Pori"), Row("Porin"), -1},
      {"empty remark first", CompareCellTexts, Cell(""), Cell("\x89\x93"), -1},
      {"unsigned bytes", CompareCellTexts, Cell("\x8f\xac"), Cell("Z"), 1},
      {"caption needs no cell", CompareCaptions, Row("Error"), Row("A", {"x"}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.sign, Sign(c.compare(c.left, c.right, 0)));
  }
}

TEST(RowComparisons, FailuresNameTheCellOrTheText) {
  const MobRow error_row = Row("Error");
  const MobRow full = Row("A", {"R", "S", "E", "35"});
  EXPECT_EQ(kListIndex3, FailureOf(CompareCellNumbers, error_row, full, 3));
  EXPECT_EQ(kListIndex3, FailureOf(CompareCellTexts, full, error_row, 3));
  // With no tilde in 120 the part before it is empty, not the whole text, hence the '' in the
  // message.
  EXPECT_EQ("'' is not a valid integer value", FailureOf(CompareBeforeTilde, Cell("120"),
                                                         Cell("1\x81\x60"
                                                              "2"),
                                                         0));
  EXPECT_EQ("'x' is not a valid integer value",
            FailureOf(CompareBeforePlus, Cell("x+1"), Cell("1+1"), 0));
  EXPECT_EQ("'' is not a valid integer value",
            FailureOf(CompareCellNumbers, Cell(""), Cell("1"), 0));
}

TEST(ColumnSortFor, EachLayoutsColumnsInOrder) {
  // One letter a column: Caption, Text, Number, ~ before tilde, + before plus.
  struct Case {
    ViewStyle style;
    std::string kinds;
  };
  const Case cases[] = {
      {ViewStyle::kEasy, "CTTTNN"},
      {ViewStyle::kNormal, "CTTTNNN~+NNN"},
      {ViewStyle::kDetail, "CTTTNNNN~++NNNNNNNNT"},
  };
  const auto letter = [](RowComparison compare) {
    if (compare == CompareCaptions) return 'C';
    if (compare == CompareCellTexts) return 'T';
    if (compare == CompareCellNumbers) return 'N';
    if (compare == CompareBeforeTilde) return '~';
    if (compare == CompareBeforePlus) return '+';
    return '?';
  };
  for (const Case& c : cases) {
    std::string kinds;
    // The loop ends at the first position without a sort, so the length of the letters also checks
    // the number of columns: 6, 12 and 20.
    for (int position = 0;; ++position) {
      const std::optional<ColumnSort> sort = ColumnSortFor(c.style, position);
      if (!sort) break;
      kinds += letter(sort->compare);
      // The caption is not among the cells, so column 1 reads cell 0. Column 0 gets cell 0 as
      // well, which CompareCaptions does not use.
      EXPECT_EQ(position == 0 ? 0u : static_cast<std::size_t>(position - 1), sort->cell);
    }
    EXPECT_EQ(c.kinds, kinds);
  }
  EXPECT_FALSE(ColumnSortFor(std::nullopt, 0));
  EXPECT_FALSE(ColumnSortFor(ViewStyle::kEasy, -1));
}

TEST(SortedOrder, SizesInCodePageByteOrderKeepingEqualRowsInPlace) {
  const std::vector<MobRow> rows = {
      Row("a", {"R", "\x92\x86"}),  // 中
      Row("b", {"R", "\x8f\xac"}),  // 小
      Row("c", {"R", "\x91\xe5"}),  // 大
      Row("d", {"R", "\x8f\xac"}),  // 小 again: stays behind b
  };
  // The first bytes decide: 8f for rows 1 and 3, 91 for row 2, 92 for row 0.
  EXPECT_EQ((std::vector<std::size_t>{1, 3, 2, 0}),
            SortedOrder(rows, ColumnSort{CompareCellTexts, 1}));
}

TEST(SortedOrder, SingleRowNeedsNoComparison) {
  const std::vector<MobRow> rows = {Row("Error")};
  // The row has no cell 3, but with nothing to compare it against the cell is not read and nothing
  // fails.
  EXPECT_EQ(std::vector<std::size_t>{0}, SortedOrder(rows, ColumnSort{CompareCellNumbers, 3}));
  EXPECT_TRUE(SortedOrder({}, ColumnSort{CompareCellNumbers, 3}).empty());
}

TEST(SortedOrder, AnErrorRowAmongOthersFailsEveryCellColumn) {
  const std::vector<MobRow> rows = {Row("B", {"R", "S", "E", "1"}), Row("Error"),
                                    Row("A", {"R", "S", "E", "2"})};
  EXPECT_THROW(SortedOrder(rows, ColumnSort{CompareCellNumbers, 3}), Failure);
  // The same rows sort by caption, as A, B, Error, at indexes 2, 0 and 1.
  EXPECT_EQ((std::vector<std::size_t>{2, 0, 1}), SortedOrder(rows, ColumnSort{CompareCaptions, 0}));
}
