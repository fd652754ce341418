#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/Table.h"
#include "data/TextFile.h"

// The three table files, in the data folder: the maps, the mobs, the mobs' drop items.
inline constexpr std::string_view kMapTableFile = "DataTable.ini";
inline constexpr std::string_view kMobTableFile = "MobTable.ini";
inline constexpr std::string_view kItemTableFile = "ItemTable.ini";

// The three game tables, loaded once at start-up and read by every window.
struct Tables {
  Table map;   // DataTable.ini: "key=display name" per map
  Table mob;   // MobTable.ini: one mob record per line
  Table item;  // ItemTable.ini: a mob's name, then its drop items

  void Clear() {
    map.Clear();
    mob.Clear();
    item.Clear();
  }
};

// The lines loading leaves out: DataTable.ini drops empty lines; MobTable.ini drops empty lines
// and comments (a ";" first); ItemTable.ini keeps every line.
bool IsBlankLine(std::string_view line);
bool IsBlankOrCommentLine(std::string_view line);

// A table file as LoadTables reads it: its name in the data folder (found as FindDataFile finds
// it) and the lines it leaves out (none where `drop` is null).
struct TableFile {
  std::string_view name;
  bool (*drop)(std::string_view line);
};
// In the order LoadTables reads them: the maps, the mobs, the drops.
inline constexpr TableFile kTableFiles[] = {
    {kMapTableFile, IsBlankLine},
    {kMobTableFile, IsBlankOrCommentLine},
    {kItemTableFile, nullptr},
};

// Text before the first "=" of a map line; the whole key may be empty (no "=").
std::string_view MapKey(std::string_view map_line);

// For every map line, in order, the line its display name is taken from: the first line that
// has an "=" and the line's own key with single-byte letters folded; kNoMapLine when none does.
inline constexpr std::size_t kNoMapLine = static_cast<std::size_t>(-1);
std::vector<std::size_t> MapNameLines(const Table& map_table);

// The display name of every map line, in order: the text behind the first "=" of the first line
// whose key equals the line's own key with single-byte letters folded (a double-byte character is
// never another's other case); empty when no line has an "=" and that key.
std::vector<std::string> MapDisplayNames(const Table& map_table);

// The folder the tables, pictures and mob lists are read from: the program's own folder, or the
// bundled `sample` folder inside it while the program folder holds none of the three tables (in
// any letter case) and the sample holds at least one. So the sample never has to stand where a
// player's data goes, and a folder with any table of the player's starts exactly on it.
std::filesystem::path DataFolderOf(const std::filesystem::path& program_folder);

// What loading the tables came to. `message` is the box text of the first missing table
// ("マップテーブルエラー", "Mobテーブルエラー", "アイテムテーブルエラー"), empty otherwise;
// `looked_for` is then where that table was looked for: the folder searched and the file's name.
struct LoadOutcome {
  bool all_loaded = false;
  std::string message;
  std::filesystem::path looked_for;
};

// Fills `tables` (and `display_names`, one per map line) from the data folder in the order
// DataTable, MobTable, ItemTable; a missing file stops there with its message. A file that
// exists but cannot be read throws "ファイル %s は開けません" with the tables read so far kept.
// The files are opened by `files`.
LoadOutcome LoadTables(const std::filesystem::path& data_folder, Tables& tables,
                       std::vector<std::string>& display_names,
                       const FileOpener& files = SystemFiles());
