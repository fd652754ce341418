/*
 * Loads the map, mob and item tables in that order, stopping at the first file not found and
 * naming it in the outcome. Tables read before that point stay filled.
 */
#include "reference/Yardstick.h"

#include <optional>

#include "data/DataFiles.h"
#include "data/Tables.h"
#include "data/TextFile.h"
#include "reference/ScanReference.h"

namespace fs = std::filesystem;

namespace {
std::optional<std::vector<std::string>> ReadTableFile(const fs::path& folder,
                                                      std::string_view name) {
  const std::optional<fs::path> path = FindDataFile(folder, "", name);
  if (!path) return std::nullopt;
  return ReadLines(*path);
}
}  // namespace

LoadOutcome LoadTablesByScan(const fs::path& data_folder, ScanTables& tables,
                             std::vector<std::string>& display_names) {
  tables = {};
  display_names.clear();
  std::optional<std::vector<std::string>> lines = ReadTableFile(data_folder, kMapTableFile);
  if (!lines) return {false, std::string(kMapTableFile), {}};
  // Blank lines go before the names are built, so display_names[i] belongs to tables.map[i].
  std::erase_if(*lines, [](const std::string& line) { return line.empty(); });
  tables.map = std::move(*lines);
  display_names = MapDisplayNamesByScan(tables.map);

  lines = ReadTableFile(data_folder, kMobTableFile);
  if (!lines) return {false, std::string(kMobTableFile), {}};
  // The empty test must come first, as line[0] needs a character to compare.
  std::erase_if(*lines, [](const std::string& line) { return line.empty() || line[0] == ';'; });
  tables.mob = std::move(*lines);

  lines = ReadTableFile(data_folder, kItemTableFile);
  if (!lines) return {false, std::string(kItemTableFile), {}};
  // Stored unfiltered: a blank line cannot match a scan key, which ends in a TAB.
  tables.item = std::move(*lines);
  return {true, {}, {}};
}
