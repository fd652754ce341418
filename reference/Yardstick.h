#pragma once

// The straight-scan design, kept only as the yardstick the benchmarks measure the program
// against: no index, every lookup a scan of the table from its first line (ScanLookup handed to
// the program's routines), every map's display name found by a scan of the map table.

#include <filesystem>
#include <string>
#include <vector>

#include "data/Tables.h"

// The three tables as plain line lists.
struct ScanTables {
  std::vector<std::string> map;
  std::vector<std::string> mob;
  std::vector<std::string> item;
};

// LoadTables without indexes; the display names by MapDisplayNamesByScan.
LoadOutcome LoadTablesByScan(const std::filesystem::path& data_folder, ScanTables& tables,
                             std::vector<std::string>& display_names);
