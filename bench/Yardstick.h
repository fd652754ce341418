#pragma once

// The straight-scan design, kept here only as the yardstick the benchmarks measure the program
// against: no index, every lookup a scan of the table from its first line, every map's display
// name found by a scan of the map table. Each routine gives the same answer as the program's.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/Tables.h"
#include "mobwindow/MobRows.h"
#include "search/SearchRules.h"

// The three tables as plain line lists.
struct ScanTables {
  std::vector<std::string> map;
  std::vector<std::string> mob;
  std::vector<std::string> item;
};

// LoadTables without indexes; the display names by MapDisplayNamesByScan.
LoadOutcome LoadTablesByScan(const std::filesystem::path& data_folder, ScanTables& tables,
                             std::vector<std::string>& display_names);

// BuildMobRows with each name found by FindTableLineByScan.
MobListRows BuildMobRowsByScan(const std::vector<std::string>& mob_table,
                               const std::vector<std::string>& lines,
                               std::optional<ViewStyle> style);

// BuildMobDats with each name found by FindTableLineByScan.
void BuildMobDatsByScan(const std::vector<std::string>& mob_table,
                        const std::vector<std::string>& lines, const MobConditions& conditions,
                        std::vector<TMobDat>& mob_dats);

// MapMatchesNames with each drop list found by FindTableLineByScan.
bool MapMatchesNamesByScan(const std::vector<std::string>& item_table,
                           const std::vector<std::string>& lines, const NameConditions& conditions);
