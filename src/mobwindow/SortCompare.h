#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "mobwindow/MobRows.h"

// The mob list's column sorts. Each comparison takes a left row, a right row and a cell index
// and gives a negative result when the left row goes first, 0 for equal, positive otherwise.
// A missing cell throws the list-index failure naming the index; a number that does not convert
// throws the conversion failure. Keys are taken afresh at every call.
using RowComparison = int (*)(const MobRow& left, const MobRow& right, std::size_t cell);

// The captions with a-z folded to capitals, byte order, a text before its longer versions.
int CompareCaptions(const MobRow& left, const MobRow& right, std::size_t cell);

// The cells at `cell` by the same text order as the captions.
int CompareCellTexts(const MobRow& left, const MobRow& right, std::size_t cell);

// The cells at `cell` as whole numbers.
int CompareCellNumbers(const MobRow& left, const MobRow& right, std::size_t cell);

// The numbers in front of the first "～" (0x81 0x60) of each cell, as in an ATK cell; a cell
// without one gives the empty text, which does not convert.
int CompareBeforeTilde(const MobRow& left, const MobRow& right, std::size_t cell);

// The numbers in front of the first "+" of each cell, as in a DEF or MDEF cell.
int CompareBeforePlus(const MobRow& left, const MobRow& right, std::size_t cell);

struct ColumnSort {
  RowComparison compare;
  std::size_t cell;  // the clicked position - 1; 0 for the caption column
};

// The sort behind a click on the column at `position` of a layout; none past the last column,
// and none at all while no layout is checked.
std::optional<ColumnSort> ColumnSortFor(std::optional<ViewStyle> style, int position);

// The rows' indices in ascending order, equal rows keeping their order. Throws the comparison's
// failure; the rows themselves are never touched, so a failed sort loses nothing.
std::vector<std::size_t> SortedOrder(const std::vector<MobRow>& rows, ColumnSort sort);
