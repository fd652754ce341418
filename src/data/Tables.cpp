/*
 * Loads the three game tables from a data folder and works out a display name for each map line.
 * LoadTables takes the entries of kTableFiles in order, reads each file into one block and moves
 * that block into its Table together with the entry's drop rule, stopping at the first file it
 * cannot find. Names take two steps: MapNameLines resolves map lines to line indexes, and
 * MapDisplayNames turns those indexes into text.
 */
#include "data/Tables.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "data/DataFiles.h"
#include "data/TextFile.h"
#include "data/TextRules.h"
#include "data/Texts.h"

namespace fs = std::filesystem;

namespace {
// The key with its single-byte letters folded: equal for keys that are equal with single-byte
// letters folded, double-byte characters compared whole, and only for those.
std::string FoldedKey(std::string_view key) { return AsciiLower(key); }

// Expects a line with an "=". Without one, npos + 1 wraps to 0 and the whole line comes back, so
// MapDisplayNames passes only lines that MapNameLines chose.
std::string_view ValueOf(std::string_view line) { return line.substr(line.find('=') + 1); }

// An empty result means only that no such file was found; a file that is found but cannot be read
// makes ReadFileBlock throw instead.
std::optional<ByteBlock> ReadTableFile(const fs::path& folder, std::string_view name,
                                       const FileOpener& files) {
  const std::optional<fs::path> path = FindDataFile(folder, "", name);
  if (!path) return std::nullopt;
  return ReadFileBlock(*path, false, files);
}

bool HoldsATable(const fs::path& folder) {
  for (const TableFile& table : kTableFiles) {
    if (FindDataFile(folder, "", table.name)) return true;
  }
  return false;
}
}  // namespace

bool IsBlankLine(std::string_view line) { return line.empty(); }
bool IsBlankOrCommentLine(std::string_view line) { return line.empty() || line[0] == ';'; }

std::string_view MapKey(std::string_view map_line) {
  const std::size_t eq = map_line.find('=');
  return eq == std::string_view::npos ? std::string_view() : map_line.substr(0, eq);
}

std::vector<std::size_t> MapNameLines(const Table& map_table) {
  // Folded key -> first line that has an "=" and that key.
  std::unordered_map<std::string, std::size_t> first_with_key;
  first_with_key.reserve(map_table.Size());
  for (std::size_t i = 0; i < map_table.Size(); ++i) {
    const std::string_view line = map_table[i];
    // MapKey gives such a line an empty key, which would take the place of a real "=name" line
    // further down.
    if (line.find('=') == std::string_view::npos) continue;
    first_with_key.try_emplace(FoldedKey(MapKey(line)), i);
  }
  std::vector<std::size_t> sources;
  sources.reserve(map_table.Size());
  for (std::size_t i = 0; i < map_table.Size(); ++i) {
    // A line without "=" looks up the empty key, so it finds a source only if some line starts
    // with "=".
    const auto it = first_with_key.find(FoldedKey(MapKey(map_table[i])));
    sources.push_back(it == first_with_key.end() ? kNoMapLine : it->second);
  }
  return sources;
}

std::vector<std::string> MapDisplayNames(const Table& map_table) {
  std::vector<std::string> names;
  names.reserve(map_table.Size());
  for (const std::size_t source : MapNameLines(map_table)) {
    names.emplace_back(source == kNoMapLine ? std::string_view() : ValueOf(map_table[source]));
  }
  return names;
}

fs::path DataFolderOf(const fs::path& program_folder) {
  if (HoldsATable(program_folder)) return program_folder;
  const std::optional<fs::path> sample = FindEntry(program_folder, "sample", true);
  if (sample && HoldsATable(*sample)) return *sample;
  return program_folder;
}

LoadOutcome LoadTables(const fs::path& data_folder, Tables& tables,
                       std::vector<std::string>& display_names, const FileOpener& files) {
  tables.Clear();
  display_names.clear();

  const TableFile& map = kTableFiles[0];
  std::optional<ByteBlock> bytes = ReadTableFile(data_folder, map.name, files);
  if (!bytes) return {false, Say(Text::kMapTableError), data_folder / map.name};
  tables.map.AssignText(std::move(*bytes), map.drop);
  // Derived from the table after its blank lines are dropped, so name i belongs to tables.map[i].
  // The names are already there if a later table is missing.
  display_names = MapDisplayNames(tables.map);

  const TableFile& mob = kTableFiles[1];
  bytes = ReadTableFile(data_folder, mob.name, files);
  if (!bytes) return {false, Say(Text::kMobTableError), data_folder / mob.name};
  tables.mob.AssignText(std::move(*bytes), mob.drop);

  const TableFile& item = kTableFiles[2];
  bytes = ReadTableFile(data_folder, item.name, files);
  if (!bytes) return {false, Say(Text::kItemTableError), data_folder / item.name};
  tables.item.AssignText(std::move(*bytes), item.drop);
  return {true, {}, {}};
}
