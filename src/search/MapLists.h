#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One entry of the data folder's "dat" folder that a search reads as a map mob list.
struct MapListFile {
  std::filesystem::path path;
  std::string name;      // the entry's name as CP932 bytes
  bool regular = false;  // a regular file, as the listing found it (links followed)
};

// The entries of <data folder>/dat (the folder found with ASCII case ignored) whose names end in
// ".txt" with ASCII case ignored, folders and other kinds included. Ordered by the names with a-z
// folded to capitals (bytes decide ties), so every file system gives the same order. No "dat"
// folder, or one that cannot be listed: none.
std::vector<MapListFile> MapListFiles(const std::filesystem::path& data_folder);

// The file name without its extension: everything from the last "." removed; no "." keeps all.
std::string_view MapListKey(std::string_view file_name);

// A file-system name (UTF-8 on Linux) as the CP932 bytes the tables use; a character CP932
// lacks becomes "?".
std::string NameFromFs(std::string_view fs_name);

// Whether one map's mob list (its lines) qualifies.
using MapListPredicate = std::function<bool(const std::vector<std::string>& lines)>;

// Reads every map mob list once, in MapListFiles order, and reports the key of each whose lines
// satisfy `qualifies`. A file that cannot be read, or a failing predicate, ends the scan with its
// failure; the keys reported before stay reported.
void ScanMapListFiles(const std::filesystem::path& data_folder, const MapListPredicate& qualifies,
                      const std::function<void(std::string_view key)>& found);

// The result count as the count panel shows it: decimal digits and "個".
std::string CountText(std::size_t count);
