#pragma once

// Straight versions of the program's look-ups, searches and reads, written as the rules read:
// every look-up a scan or a plain call, nothing kept between calls. The tests, the fuzz targets
// and the benchmarks hold the program's routines against them; the program itself does not use
// them.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Table.h"
#include "mobwindow/MobRows.h"
#include "search/SearchRules.h"

// ---- the tables ----

// First line that starts with `name` and a TAB, compared byte for byte, by a scan from the top;
// empty if none.
std::string_view FindTableLineByScan(const std::vector<std::string>& lines, std::string_view name);

// A name's line by FindTableLineByScan over `lines`, or by FindTableLine in `table`.
MobLineLookup ScanLookup(const std::vector<std::string>& lines);
MobLineLookup IndexLookup(const Table& table);

// Same length and equal once single-byte letters are folded, double-byte characters compared
// whole: the case-free key comparison of the map table.
bool EqualsIgnoringAsciiCase(std::string_view left, std::string_view right);

// MapDisplayNames by a scan of the whole map table for every line.
std::vector<std::string> MapDisplayNamesByScan(const std::vector<std::string>& map_lines);

// ---- the map search ----

// Replaces `mob_dats` with the records of one map's mob list, one per line, blank lines included:
// a line that names no MobTable mob has no fields and so fails in AddMobDat.
void BuildMobDats(const MobLineLookup& find_line, const std::vector<std::string>& lines,
                  const MobConditions& conditions, std::vector<TMobDat>& mob_dats);
void BuildMobDats(const Table& mob_table, const std::vector<std::string>& lines,
                  const MobConditions& conditions, std::vector<TMobDat>& mob_dats);

// At least two records, and every ticked condition holds for all of them (a limit equal to the
// need passes).
bool MobDatsQualify(const std::vector<TMobDat>& mob_dats, const MobConditions& conditions);

// ---- the name search ----

// Whether the ItemTable line of `mob_name` lists, after the name, an item matching `typed`.
// A mob without a line drops nothing.
bool MobDropsItem(const MobLineLookup& find_item_line, std::string_view mob_name,
                  std::string_view typed, bool partial);
bool MobDropsItem(const Table& item_table, std::string_view mob_name, std::string_view typed,
                  bool partial);

// The map qualifies when each ticked condition is met by some line of its list; the mob bearing
// the name and the mob dropping the item may differ.
bool MapMatchesNames(const MobLineLookup& find_item_line, const std::vector<std::string>& lines,
                     const NameConditions& conditions);
bool MapMatchesNames(const Table& item_table, const std::vector<std::string>& lines,
                     const NameConditions& conditions);

// ---- the map mob lists ----

// One entry of the data folder's "dat" folder that a search reads as a map mob list.
struct MapListFile {
  std::filesystem::path path;
  std::string name;      // the entry's name as CP932 bytes
  bool regular = false;  // a regular file, as the listing found it (links followed)
};

// The entries MapListFolder lists, in its order.
std::vector<MapListFile> MapListFiles(const std::filesystem::path& data_folder);

// Whether one map's mob list (its lines) qualifies.
using MapListPredicate = std::function<bool(const std::vector<std::string>& lines)>;

// ScanMapListLines with each list's lines copied into strings.
void ScanMapListFiles(const std::filesystem::path& data_folder, const MapListPredicate& qualifies,
                      const std::function<void(std::string_view key)>& found);

// ---- files ----

// The whole file as bytes; fails as ReadFileBlock does.
std::string ReadFileBytes(const std::filesystem::path& path, bool listed_regular = false);
