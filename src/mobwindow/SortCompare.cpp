/*
 * Turns a click on a column into a new order of the mob rows. ColumnSortFor looks the position up
 * in the table of the checked layout and pairs the comparison found there with the cell it reads;
 * SortedOrder then runs that pair over row indices and hands back the order for the caller to
 * apply. The comparisons share CellAt for the bounds check and CompareInts for numbers, and
 * nothing is kept between calls.
 */
#include "mobwindow/SortCompare.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "data/Failure.h"
#include "data/IntText.h"
#include "data/TextRules.h"

namespace {
constexpr std::string_view kTilde = "\x81\x60";  // ～

const std::string& CellAt(const MobRow& row, std::size_t cell) {
  if (cell >= row.cells.size()) ThrowListIndexError(static_cast<long long>(cell));
  return row.cells[cell];
}

// Yields -1, 0 or 1: for 3 and 5 it is 0 - 1 = -1. Plain left - right could overflow for values
// far apart.
int CompareInts(std::int32_t left, std::int32_t right) { return (left > right) - (left < right); }

// The result points into `text`, so the cell must outlive it. "100+5" split at "+" gives "100";
// without a separator the result is empty, not the whole text.
std::string_view TextBefore(std::string_view text, std::string_view separator) {
  const std::size_t at = text.find(separator);
  return at == std::string_view::npos ? std::string_view() : text.substr(0, at);
}

int CompareBefore(const MobRow& left, const MobRow& right, std::size_t cell,
                  std::string_view separator) {
  const std::int32_t l = StrToInt(TextBefore(CellAt(left, cell), separator));
  const std::int32_t r = StrToInt(TextBefore(CellAt(right, cell), separator));
  return CompareInts(l, r);
}

constexpr RowComparison kCaption = CompareCaptions;
constexpr RowComparison kText = CompareCellTexts;
constexpr RowComparison kNumber = CompareCellNumbers;
constexpr RowComparison kTildeNumber = CompareBeforeTilde;
constexpr RowComparison kPlusNumber = CompareBeforePlus;

// By column position: mob名, 種族, Size, 属性, then the layout's own columns.
// clang-format off
const std::vector<RowComparison> kEasySorts = {
    kCaption, kText, kText, kText,  // mob名 種族 Size 属性
    kNumber, kNumber,               // Hit Flee
};
const std::vector<RowComparison> kNormalSorts = {
    kCaption, kText, kText, kText,                         // mob名 種族 Size 属性
    kNumber, kNumber, kNumber, kTildeNumber, kPlusNumber,  // HP Base Job ATK DEF
    kNumber, kNumber, kNumber,                             // Hit Flee Cri減
};
const std::vector<RowComparison> kDetailSorts = {
    kCaption, kText, kText, kText,                                     // mob名 種族 Size 属性
    kNumber, kNumber, kNumber, kNumber,                                // Lv HP Base Job
    kTildeNumber, kPlusNumber, kPlusNumber,                            // ATK DEF MDEF
    kNumber, kNumber, kNumber,                                         // Hit Flee Cri減
    kNumber, kNumber, kNumber, kNumber, kNumber,                       // VIT AGI INT DEX LUK
    kText,                                                             // 備考
};
// clang-format on
}  // namespace

int CompareCaptions(const MobRow& left, const MobRow& right, std::size_t) {
  return CompareFolded(left.caption, right.caption);
}

int CompareCellTexts(const MobRow& left, const MobRow& right, std::size_t cell) {
  const std::string& l = CellAt(left, cell);
  return CompareFolded(l, CellAt(right, cell));
}

int CompareCellNumbers(const MobRow& left, const MobRow& right, std::size_t cell) {
  // The left cell is read and converted first, so its failure is the one thrown when both cells
  // are bad.
  const std::int32_t l = StrToInt(CellAt(left, cell));
  return CompareInts(l, StrToInt(CellAt(right, cell)));
}

int CompareBeforeTilde(const MobRow& left, const MobRow& right, std::size_t cell) {
  return CompareBefore(left, right, cell, kTilde);
}

int CompareBeforePlus(const MobRow& left, const MobRow& right, std::size_t cell) {
  return CompareBefore(left, right, cell, "+");
}

std::optional<ColumnSort> ColumnSortFor(std::optional<ViewStyle> style, int position) {
  const std::vector<RowComparison>* table = nullptr;
  if (style == ViewStyle::kEasy) table = &kEasySorts;
  if (style == ViewStyle::kNormal) table = &kNormalSorts;
  if (style == ViewStyle::kDetail) table = &kDetailSorts;
  // The null test comes first because the size is read through the pointer. The normal layout has
  // 12 entries, so position 12 gives no sort.
  if (!table || position < 0 || static_cast<std::size_t>(position) >= table->size())
    return std::nullopt;
  // Captions live outside `cells`, so cells lag the columns by one: in the normal layout position
  // 7 is ATK and reads cell 6.
  const std::size_t cell = position == 0 ? 0 : static_cast<std::size_t>(position) - 1;
  return ColumnSort{(*table)[static_cast<std::size_t>(position)], cell};
}

std::vector<std::size_t> SortedOrder(const std::vector<MobRow>& rows, ColumnSort sort) {
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Only indices move: captions B, A, A give 1, 2, 0. Equal rows must answer false here; `<= 0`
  // would break the strict ordering std::stable_sort demands.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return sort.compare(rows[a], rows[b], sort.cell) < 0;
  });
  return order;
}
