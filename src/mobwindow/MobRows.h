#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Failure.h"
#include "data/Table.h"

// The mob window's detail levels, numbered as the settings file stores them. The menu can also
// leave none checked: that state is an empty optional wherever a layout is asked for.
enum class ViewStyle { kEasy = 0, kNormal = 1, kDetail = 2 };

// One row of the mob list as CP932 bytes: the caption is column 0, cell k is column k + 1.
struct MobRow {
  std::string caption;
  std::vector<std::string> cells;

  bool operator==(const MobRow&) const = default;
};

// The row of a name MobTable does not hold, or whose line is not a complete record.
MobRow ErrorRow();

// The one row of a map without a mob list file: "マップ対応データがありません" (in the interface's
// language, as every text of this file).
MobRow NoticeRow();

// What a screen reader hears of a filled list: "Mob N体", N the rows that name a mob (an error
// row too: the mob is listed, only its figures are missing); for a map without a mob list file,
// the notice row's own text.
std::string MobCountText(const std::vector<MobRow>& rows);

enum class ColumnAlign { kLeft, kCenter, kRight };

struct MobColumn {
  std::string caption;       // CP932, as the heading shows it
  std::string full_caption;  // CP932, in full: the same but where the heading is shortened
  ColumnAlign align = ColumnAlign::kLeft;
  int width = 0;  // pixels
};

// Every column keeps at least this width, also when the user drags it narrower.
constexpr int kMinColumnWidth = 40;

// The four common columns, then those of the layout; the common ones alone with none checked.
std::vector<MobColumn> MobColumns(std::optional<ViewStyle> style);

// The window's outer width for a layout: 340, 770, 1200; none checked keeps the current width.
std::optional<int> LayoutWidth(std::optional<ViewStyle> style);

// The rows of a map's mob list, one per non-empty line in file order. Stops at the first number
// field that does not convert: `rows` then ends with that mob's name, race, size and element, and
// `failure` holds the conversion message.
struct MobListRows {
  std::vector<MobRow> rows;
  std::optional<Failure> failure;
};
// Each line's MobTable line as `find_line` gives it: empty where the table has none.
using MobLineLookup = std::function<std::string_view(std::string_view name)>;
MobListRows BuildMobRows(const MobLineLookup& find_line, const std::vector<std::string>& lines,
                         std::optional<ViewStyle> style);
// The same with each line found in `mob_table` by FindTableLine.
MobListRows BuildMobRows(const Table& mob_table, const std::vector<std::string>& lines,
                         std::optional<ViewStyle> style);
