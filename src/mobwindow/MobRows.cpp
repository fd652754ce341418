/*
 * Turns the names of a map's mob list into display rows and describes the columns those rows fill.
 * BuildMobRows looks each name up, splits the line found into a record, and puts caption, race,
 * size and element in the row ahead of the chosen layout's cells. MobColumns picks its columns by
 * the same style, so the column tables and AppendLayoutCells must agree in order and number. A
 * name without a complete record costs one error row, while a failing figure ends the build.
 */
#include "mobwindow/MobRows.h"

#include <variant>

#include "data/IntText.h"
#include "data/MobRecord.h"
#include "data/Texts.h"

namespace {
using A = ColumnAlign;

// A heading of the interface's language: the one shown and the one in full.
struct Heading {
  Text shown;
  Text full;
};
constexpr Heading kNameHeading{Text::kHeadingName, Text::kHeadingNameFull};
constexpr Heading kRaceHeading{Text::kHeadingRace, Text::kHeadingRaceFull};
constexpr Heading kElementHeading{Text::kHeadingElement, Text::kHeadingElementFull};
constexpr Heading kCriHeading{Text::kHeadingCri, Text::kHeadingCriFull};
constexpr Heading kRemarkHeading{Text::kHeadingRemark, Text::kHeadingRemarkFull};

// A column's caption: a heading of the catalogue, or one that reads the same in every language.
struct ColumnLayout {
  // A Heading holds only text ids, resolved by Say when the columns are built; a plain string is
  // used as it is.
  std::variant<Heading, const char*> caption;
  ColumnAlign align;
  int width;
};

// clang-format off
const ColumnLayout kCommonColumns[] = {
    {kNameHeading, A::kLeft, 120},
    {kRaceHeading, A::kCenter, 40},
    {"Size", A::kCenter, 40},
    {kElementHeading, A::kCenter, 40},
};
const ColumnLayout kEasyColumns[] = {
    {"Hit", A::kCenter, 40},
    {"Flee", A::kCenter, 40},
};
const ColumnLayout kNormalColumns[] = {
    {"HP", A::kRight, 70},
    {"Base", A::kRight, 70},
    {"Job", A::kRight, 70},
    {"ATK", A::kCenter, 90},
    {"DEF", A::kCenter, 90},
    {"Hit", A::kCenter, 40},
    {"Flee", A::kCenter, 40},
    {kCriHeading, A::kRight, 45},
};
// These 16 columns match the cells AppendLayoutCells adds for kDetail: 4 fields, 6 derived
// figures, 5 fields and the remark. A column added or moved here needs the same change there, and
// in the column sorts, which pick cells by position.
const ColumnLayout kDetailColumns[] = {
    {"Lv", A::kCenter, 40},
    {"HP", A::kRight, 70},
    {"Base", A::kRight, 70},
    {"Job", A::kRight, 70},
    {"ATK", A::kCenter, 90},
    {"DEF", A::kCenter, 90},
    {"MDEF", A::kCenter, 90},
    {"Hit", A::kCenter, 40},
    {"Flee", A::kCenter, 40},
    {kCriHeading, A::kRight, 45},
    {"VIT", A::kCenter, 40},
    {"AGI", A::kCenter, 40},
    {"INT", A::kCenter, 40},
    {"DEX", A::kCenter, 40},
    {"LUK", A::kCenter, 40},
    {kRemarkHeading, A::kLeft, 100},
};
// clang-format on

template <std::size_t N>
void Append(std::vector<MobColumn>& columns, const ColumnLayout (&more)[N]) {
  for (const ColumnLayout& layout : more) {
    MobColumn& column = columns.emplace_back();
    if (const Heading* heading = std::get_if<Heading>(&layout.caption)) {
      column.caption = Say(heading->shown);
      column.full_caption = Say(heading->full);
    } else {
      // Equal texts tell MobListModel that nothing is shortened, so the heading gets no tool tip.
      column.caption = column.full_caption = std::get<const char*>(layout.caption);
    }
    column.align = layout.align;
    column.width = layout.width;
  }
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
    // Worked out ahead of the first cell, so that a failure here also leaves the row without
    // layout cells.
    const std::string remark = MobRemark(record);
    AppendFields(row, record, {kLevel, kHp, kBase, kJob});
    row.cells.insert(row.cells.end(),
                     {f.atk, f.def, f.mdef, IntToStr(f.hit), IntToStr(f.flee), IntToStr(f.cri)});
    AppendFields(row, record, {kVit, kAgi, kInt, kDex, kLuk});
    row.cells.push_back(remark);
  }
}
}  // namespace

MobRow ErrorRow() { return MobRow{"Error", {}}; }

MobRow NoticeRow() { return MobRow{Say(Text::kNoMobList), {}}; }

std::string MobCountText(const std::vector<MobRow>& rows) {
  // The notice is known by its content, its caption with no cells; a lone error row differs in
  // caption and is counted as one mob.
  if (rows.size() == 1 && rows.front() == NoticeRow()) return rows.front().caption;
  return Say(Text::kMobCount, {}, static_cast<int>(rows.size()));
}

std::vector<MobColumn> MobColumns(std::optional<ViewStyle> style) {
  std::vector<MobColumn> columns;
  Append(columns, kCommonColumns);
  if (style == ViewStyle::kEasy) Append(columns, kEasyColumns);
  if (style == ViewStyle::kNormal) Append(columns, kNormalColumns);
  if (style == ViewStyle::kDetail) Append(columns, kDetailColumns);
  return columns;
}

std::optional<int> LayoutWidth(std::optional<ViewStyle> style) {
  // The columns add up to 320, 755 and 1185 pixels, so these outer widths leave 20, 15 and 15 over
  // for the frame; changing a column's width calls for a new sum here.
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
    // A name the table lacks gives an empty line, which fails the field count below just as a
    // cut-off record does.
    const MobRecord record = SplitTabs(find_line(line));
    if (record.size() != kMobFieldCount) {
      result.rows.push_back(ErrorRow());
      continue;
    }
    // The reference stays good because nothing else is added to result.rows in this pass.
    MobRow& row = result.rows.emplace_back();
    row.caption = record[kName];
    AppendFields(row, record, {kRace, kSize, kElement});
    try {
      AppendLayoutCells(row, record, style);
    } catch (const Failure& failure) {
      // AppendLayoutCells throws before it adds a cell, so the row keeps its first four.
      result.failure = failure;
      // Later lines are not looked up; the caller gets the partial row and the failure together,
      // and decides whether to show one and raise the other.
      break;
    }
  }
  return result;
}

MobListRows BuildMobRows(const Table& mob_table, const std::vector<std::string>& lines,
                         std::optional<ViewStyle> style) {
  // The lambda holds mob_table by reference, which is enough as it is used only during this call.
  return BuildMobRows([&](std::string_view name) { return FindTableLine(mob_table, name); }, lines,
                      style);
}
