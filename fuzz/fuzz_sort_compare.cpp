// The mob list's column comparisons on rows of any cells: each comparison answers by the rule
// (folded text order, or the numbers as converted) or fails with one of the messages its cells
// call for; equal rows compare equal both ways round; a sort that succeeds is a stable ordering
// of all rows, and the sort picked for a column matches the layout's columns.
//
// Input: a byte for the layout and the column, a byte for the cell every comparison is tried on,
// then up to five rows separated by 0xFF, each a caption and its cells separated by TAB.

#include <algorithm>

#include "FuzzSupport.h"
#include "data/Failure.h"
#include "mobwindow/MobRows.h"
#include "mobwindow/SortCompare.h"

namespace {
using Outcome = std::pair<std::optional<int>, std::string>;  // sign of the answer, or a failure

Outcome Run(RowComparison compare, const MobRow& a, const MobRow& b, std::size_t cell) {
  try {
    return {fuzz::Sign(compare(a, b, cell)), {}};
  } catch (const Failure& failure) {
    return {std::nullopt, failure.what()};
  }
}

// The key of a cell for a number comparison: the whole cell, or the text in front of the first
// `separator` (empty when there is none).
std::string KeyText(const std::string& cell, std::string_view separator) {
  if (separator.empty()) return cell;
  const std::size_t at = cell.find(separator);
  return at == std::string::npos ? std::string() : cell.substr(0, at);
}

// What a number comparison must answer: a failure is one of those the four reads can give,
// in any order; an answer is the order of the two numbers.
bool NumberOutcomeFits(const Outcome& got, const MobRow& a, const MobRow& b, std::size_t cell,
                       std::string_view separator) {
  std::vector<std::string> failures;
  std::optional<std::int32_t> keys[2];
  const MobRow* rows[2] = {&a, &b};
  for (int side = 0; side < 2; ++side) {
    if (cell >= rows[side]->cells.size()) {
      failures.push_back(fuzz::ListIndexMessage(static_cast<long long>(cell)));
      continue;
    }
    const std::string key = KeyText(rows[side]->cells[cell], separator);
    keys[side] = fuzz::ReferenceInt(key);
    if (!keys[side]) failures.push_back(fuzz::NotAnIntegerMessage(key));
  }
  if (failures.empty()) return got.first == fuzz::Sign(static_cast<long long>(*keys[0]) - *keys[1]);
  // The left row is read first: its failure, when it has one, is the one reported.
  return !got.first && got.second == fuzz::AsWhat(failures.front());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t pick = data[0];
  const std::size_t probe_cell = data[1] % 22;  // every cell of the widest layout, and one past
  std::vector<MobRow> rows;
  for (const std::string_view piece : fuzz::Pieces(data + 2, size - 2, 5)) {
    std::vector<std::string> fields = fuzz::ReferenceFields(piece);
    MobRow row;
    if (!fields.empty()) {
      row.caption = fields[0];
      row.cells.assign(fields.begin() + 1, fields.end());
    }
    rows.push_back(std::move(row));
  }

  // Every comparison on every ordered pair of the first three rows, at the probed cell.
  const std::size_t paired = std::min<std::size_t>(rows.size(), 3);
  for (std::size_t i = 0; i < paired; ++i) {
    for (std::size_t j = 0; j < paired; ++j) {
      const MobRow& a = rows[i];
      const MobRow& b = rows[j];
      FUZZ_CHECK(Run(CompareCaptions, a, b, probe_cell).first ==
                 fuzz::ReferenceFoldedOrder(a.caption, b.caption));
      const Outcome text = Run(CompareCellTexts, a, b, probe_cell);
      if (probe_cell < a.cells.size() && probe_cell < b.cells.size()) {
        FUZZ_CHECK(text.first ==
                   fuzz::ReferenceFoldedOrder(a.cells[probe_cell], b.cells[probe_cell]));
      } else {
        FUZZ_CHECK(!text.first &&
                   text.second == fuzz::ListIndexMessage(static_cast<long long>(probe_cell)));
      }
      FUZZ_CHECK(
          NumberOutcomeFits(Run(CompareCellNumbers, a, b, probe_cell), a, b, probe_cell, ""));
      FUZZ_CHECK(NumberOutcomeFits(Run(CompareBeforeTilde, a, b, probe_cell), a, b, probe_cell,
                                   "\x81\x60"));
      FUZZ_CHECK(
          NumberOutcomeFits(Run(CompareBeforePlus, a, b, probe_cell), a, b, probe_cell, "+"));
    }
  }

  // The sort behind a column click, and the sort itself.
  const int style_pick = pick & 3;
  const std::optional<ViewStyle> style =
      style_pick == 3 ? std::nullopt : std::optional(static_cast<ViewStyle>(style_pick));
  const int position = (pick >> 2) - 2;  // -2 .. 61
  const std::optional<ColumnSort> sort = ColumnSortFor(style, position);
  const bool in_layout =
      style && position >= 0 && static_cast<std::size_t>(position) < MobColumns(style).size();
  FUZZ_CHECK(sort.has_value() == in_layout);
  if (!sort) return 0;
  FUZZ_CHECK(sort->cell == static_cast<std::size_t>(position == 0 ? 0 : position - 1));
  try {
    const std::vector<std::size_t> order = SortedOrder(rows, *sort);
    std::vector<std::size_t> all = order;
    std::sort(all.begin(), all.end());
    FUZZ_CHECK(all.size() == rows.size());
    for (std::size_t i = 0; i < all.size(); ++i)
      FUZZ_CHECK(all[i] == i);
    for (std::size_t i = 1; i < order.size(); ++i) {
      const int c = sort->compare(rows[order[i - 1]], rows[order[i]], sort->cell);
      FUZZ_CHECK(c <= 0);
      if (c == 0) FUZZ_CHECK(order[i - 1] < order[i]);  // equal rows keep their order
    }
  } catch (const Failure&) {
    // A failed sort reports and changes nothing: the rows are const here.
  }
  return 0;
}
