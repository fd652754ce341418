/*
 * Turns the names of a map's mob list into display rows and defines the columns that go with them.
 * BuildMobRows looks up each name, splits the line found into a record and fills a row in two
 * steps: the common fields first, then the cells of the chosen layout. The column tables and
 * AppendLayoutCells describe the same layouts separately, so a column added, removed or moved in
 * one needs the same change in the other.
 */
#include "mobwindow/MobRows.h"

#include "data/IntText.h"
#include "data/MobRecord.h"

namespace {
constexpr std::string_view kNotice =
    "\x83\x7d\x83\x62\x83\x76\x91\xce\x89\x9e\x83\x66\x81\x5b\x83\x5e\x82\xaa\x82\xa0\x82\xe8"
    "\x82\xdc\x82\xb9\x82\xf1";  // マップ対応データがありません

using A = ColumnAlign;

// clang-format off
const MobColumn kCommonColumns[] = {
    {"mob\x96\xbc", A::kLeft, 120},    // mob名
    {"\x8e\xed\x91\xb0", A::kCenter, 40},  // 種族
    {"Size", A::kCenter, 40},
    {"\x91\xae\x90\xab", A::kCenter, 40},  // 属性
};
const MobColumn kEasyColumns[] = {
    {"Hit", A::kCenter, 40},
    {"Flee", A::kCenter, 40},
};
const MobColumn kNormalColumns[] = {
    {"HP", A::kRight, 70},
    {"Base", A::kRight, 70},
    {"Job", A::kRight, 70},
    {"ATK", A::kCenter, 90},
    {"DEF", A::kCenter, 90},
    {"Hit", A::kCenter, 40},
    {"Flee", A::kCenter, 40},
    {"Cri\x8c\xb8", A::kRight, 45},  // Cri減
};
const MobColumn kDetailColumns[] = {
    {"Lv", A::kCenter, 40},
    {"HP", A::kRight, 70},
    {"Base", A::kRight, 70},
    {"Job", A::kRight, 70},
    {"ATK", A::kCenter, 90},
    {"DEF", A::kCenter, 90},
    {"MDEF", A::kCenter, 90},
    {"Hit", A::kCenter, 40},
    {"Flee", A::kCenter, 40},
    {"Cri\x8c\xb8", A::kRight, 45},  // Cri減
    {"VIT", A::kCenter, 40},
    {"AGI", A::kCenter, 40},
    {"INT", A::kCenter, 40},
    {"DEX", A::kCenter, 40},
    {"LUK", A::kCenter, 40},
    {"\x94\xf5\x8d\x6c", A::kLeft, 100},  // 備考
};
// clang-format on

template <std::size_t N>
void Append(std::vector<MobColumn>& columns, const MobColumn (&more)[N]) {
  // N is deduced from the array, so a table can grow without a count to maintain.
  columns.insert(columns.end(), more, more + N);
}

void AppendFields(MobRow& row, const MobRecord& record, std::initializer_list<MobField> fields) {
  for (const MobField f : fields)
    row.cells.emplace_back(record[f]);
}

// The cells behind race, size and element; derives every figure first, so a bad number fails
// the row whatever the layout shows.
void AppendLayoutCells(MobRow& row, const MobRecord& record, std::optional<ViewStyle> style) {
  const MobFigures f = DeriveFigures(record);
  if (style == ViewStyle::kEasy) {
    row.cells.push_back(IntToStr(f.hit));
    row.cells.push_back(IntToStr(f.flee));
  }
  if (style == ViewStyle::kNormal) {
    AppendFields(row, record, {kHp, kBase, kJob});
    row.cells.insert(row.cells.end(),
                     {f.atk, f.def, IntToStr(f.hit), IntToStr(f.flee), IntToStr(f.cri)});
  }
  if (style == ViewStyle::kDetail) {
    // Computed before any cell is added, so that a failure here cannot leave a half-filled layout
    // in the row.
    const std::string remark = MobRemark(record);
    AppendFields(row, record, {kLevel, kHp, kBase, kJob});
    // Keeps the order of kDetailColumns: 3 common cells and the 16 added in this branch make 19,
    // which with the caption fill its 4 + 16 columns.
    row.cells.insert(row.cells.end(),
                     {f.atk, f.def, f.mdef, IntToStr(f.hit), IntToStr(f.flee), IntToStr(f.cri)});
    AppendFields(row, record, {kVit, kAgi, kInt, kDex, kLuk});
    row.cells.push_back(remark);
  }
}
}  // namespace

MobRow ErrorRow() { return MobRow{"Error", {}}; }

MobRow NoticeRow() { return MobRow{std::string(kNotice), {}}; }

std::string MobCountText(const std::vector<MobRow>& rows) {
  // Compares the whole row, so a list with a single mob still gets the count text, and an empty
  // list gives a count of 0.
  if (rows.size() == 1 && rows.front() == NoticeRow()) return std::string(kNotice);
  return "Mob " + std::to_string(rows.size()) + "\x91\xcc";  // 体
}

std::vector<MobColumn> MobColumns(std::optional<ViewStyle> style) {
  std::vector<MobColumn> columns;
  Append(columns, kCommonColumns);
  if (style == ViewStyle::kEasy) Append(columns, kEasyColumns);
  if (style == ViewStyle::kNormal) Append(columns, kNormalColumns);
  if (style == ViewStyle::kDetail) Append(columns, kDetailColumns);
  return columns;
}

// The column widths of the three layouts add up to 320, 755 and 1185, so these totals leave 20, 15
// and 15 pixels over; a changed column width has to be weighed against them.
std::optional<int> LayoutWidth(std::optional<ViewStyle> style) {
  if (style == ViewStyle::kEasy) return 340;
  if (style == ViewStyle::kNormal) return 770;
  if (style == ViewStyle::kDetail) return 1200;
  return std::nullopt;
}

MobListRows BuildMobRows(const MobLineLookup& find_line, const std::vector<std::string>& lines,
                         std::optional<ViewStyle> style) {
  MobListRows result;
  for (const std::string& line : lines) {
    // Only a line of no bytes at all is skipped; a line of blanks is looked up like any name.
    if (line.empty()) continue;
    const MobRecord record = SplitTabs(find_line(line));
    // An incomplete record costs just its own row: the error row takes its place and the loop goes
    // on, unlike a failed number below, which ends the list.
    if (record.size() != kMobFieldCount) {
      result.rows.push_back(ErrorRow());
      continue;
    }
    // The row is built in place, so what was filled in before a failure stays in the result. The
    // reference holds because nothing else is added to result.rows until the next pass.
    MobRow& row = result.rows.emplace_back();
    row.caption = record[kName];
    AppendFields(row, record, {kRace, kSize, kElement});
    try {
      AppendLayoutCells(row, record, style);
    } catch (const Failure& failure) {
      // AppendLayoutCells throws before it adds a cell, so the row keeps its first four.
      result.failure = failure;
      // Names after the failing one are not looked up: if the second of five fails, the result has
      // two rows, the second with its caption and three cells.
      break;
    }
  }
  return result;
}

MobListRows BuildMobRows(const Table& mob_table, const std::vector<std::string>& lines,
                         std::optional<ViewStyle> style) {
  // The lambda holds mob_table by reference, which is enough because it is used only during this
  // call.
  return BuildMobRows([&](std::string_view name) { return FindTableLine(mob_table, name); }, lines,
                      style);
}
