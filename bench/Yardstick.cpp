/*
 * Loads the three tables into plain line vectors and answers from them, finding each mob or item
 * by a walk through the lines. Splitting, derived figures and name matching come from the
 * program's own helpers, so the lookup is what sets these routines apart. LoadTablesByScan has to
 * come first, since it drops lines the other routines do not expect.
 */
#include "Yardstick.h"

#include <algorithm>

#include "data/DataFiles.h"
#include "data/IntText.h"
#include "data/MobRecord.h"
#include "data/TextFile.h"

namespace fs = std::filesystem;

namespace {
// Nullopt means the file was not found; a file that is found but empty gives an empty list, which
// still counts as loaded.
std::optional<std::vector<std::string>> ReadTableFile(const fs::path& folder,
                                                      std::string_view name) {
  const std::optional<fs::path> path = FindDataFile(folder, "", name);
  if (!path) return std::nullopt;
  return ReadLines(*path);
}

void AppendFields(MobRow& row, const MobRecord& record, std::initializer_list<MobField> fields) {
  for (const MobField f : fields)
    row.cells.emplace_back(record[f]);
}

void AppendLayoutCells(MobRow& row, const MobRecord& record, std::optional<ViewStyle> style) {
  // Worked out before the style is tested, so a Failure here would strike even without a style and
  // leave the row with its first three cells.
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
  // Push order is column order: after the caption at 0 and race, size and element at 1 to 3,
  // kLevel lands at 4 and kHp at 5.
  if (style == ViewStyle::kDetail) {
    const std::string remark = MobRemark(record);
    AppendFields(row, record, {kLevel, kHp, kBase, kJob});
    row.cells.insert(row.cells.end(),
                     {f.atk, f.def, f.mdef, IntToStr(f.hit), IntToStr(f.flee), IntToStr(f.cri)});
    AppendFields(row, record, {kVit, kAgi, kInt, kDex, kLuk});
    row.cells.push_back(remark);
  }
}
}  // namespace

// Stops at the first file not found and names it. Without MobTable.ini, the map lines and display
// names are filled while mob and item stay empty.
LoadOutcome LoadTablesByScan(const fs::path& data_folder, ScanTables& tables,
                             std::vector<std::string>& display_names) {
  tables = {};
  display_names.clear();
  std::optional<std::vector<std::string>> lines = ReadTableFile(data_folder, "DataTable.ini");
  if (!lines) return {false, "DataTable.ini"};
  std::erase_if(*lines, [](const std::string& line) { return line.empty(); });
  tables.map = std::move(*lines);
  display_names = MapDisplayNamesByScan(tables.map);

  lines = ReadTableFile(data_folder, "MobTable.ini");
  if (!lines) return {false, "MobTable.ini"};
  // The empty test must come first, as line[0] is then known to be a real character.
  std::erase_if(*lines, [](const std::string& line) { return line.empty() || line[0] == ';'; });
  tables.mob = std::move(*lines);

  lines = ReadTableFile(data_folder, "ItemTable.ini");
  if (!lines) return {false, "ItemTable.ini"};
  // Item lines are kept unfiltered, blank ones included.
  tables.item = std::move(*lines);
  return {true, {}};
}

MobListRows BuildMobRowsByScan(const std::vector<std::string>& mob_table,
                               const std::vector<std::string>& lines,
                               std::optional<ViewStyle> style) {
  MobListRows result;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    const MobRecord record = SplitTabs(FindTableLineByScan(mob_table, line));
    // A wrong field count costs one error row and the loop goes on, whereas a Failure further down
    // ends the whole list.
    if (record.size() != kMobFieldCount) {
      result.rows.push_back(ErrorRow());
      continue;
    }
    MobRow& row = result.rows.emplace_back();
    row.caption = record[kName];
    AppendFields(row, record, {kRace, kSize, kElement});
    try {
      AppendLayoutCells(row, record, style);
    } catch (const Failure& failure) {
      // The row was added before its cells were filled, so it stays in the result, possibly
      // incomplete, after the finished ones.
      result.failure = failure;
      break;
    }
  }
  return result;
}

void BuildMobDatsByScan(const std::vector<std::string>& mob_table,
                        const std::vector<std::string>& lines, const MobConditions& conditions,
                        std::vector<TMobDat>& mob_dats) {
  mob_dats.clear();
  for (const std::string& line : lines)
    AddMobDat(SplitTabs(FindTableLineByScan(mob_table, line)), conditions, mob_dats);
}

// Both conditions must hold when both are on, but different lines may meet them: one mob can fit
// the name while another drops the item. With neither on, every map matches.
bool MapMatchesNamesByScan(const std::vector<std::string>& item_table,
                           const std::vector<std::string>& lines, const NameConditions& c) {
  if (c.mob) {
    const bool named = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return NameMatches(c.mob_name, line, c.partial);
    });
    if (!named) return false;
  }
  if (!c.item) return true;
  for (const std::string& line : lines) {
    const std::vector<std::string_view> fields = SplitTabs(FindTableLineByScan(item_table, line));
    // Field 0 is the name the line was found by, so "A, X, Y" between TABs tests just X and Y.
    for (std::size_t i = 1; i < fields.size(); ++i) {
      if (NameMatches(c.item_name, fields[i], c.partial)) return true;
    }
  }
  return false;
}
