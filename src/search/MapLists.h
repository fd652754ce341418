#pragma once

#include <cstdint>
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

// The listing MapListFiles and the searches share: <data folder>/dat (found with ASCII case
// ignored) opened once, the names of its ".txt" entries kept in one block, in MapListFiles order.
// The folder stays open while this lives, so every list is opened by name inside it.
class MapListFolder {
 public:
  explicit MapListFolder(const std::filesystem::path& data_folder);
  ~MapListFolder();
  MapListFolder(const MapListFolder&) = delete;
  MapListFolder& operator=(const MapListFolder&) = delete;

  std::size_t Count() const { return m_entries.size(); }
  // Entry i's name as CP932 bytes.
  std::string_view Name(std::size_t i) const;
  // Entry i's name as the file system has it, NUL-terminated.
  const char* FsName(std::size_t i) const { return m_arena.data() + m_entries[i].fs_offset; }
  // The listing says entry i is a regular file; false also where it could not tell (links).
  bool ListedRegular(std::size_t i) const { return m_entries[i].listed_regular; }
  // The open folder, -1 when there is none.
  int Fd() const;
  const std::filesystem::path& Folder() const { return m_folder; }

 private:
  struct Entry {
    std::uint32_t fs_offset;    // into m_arena, NUL-terminated
    std::uint32_t name_offset;  // the CP932 name, then its a-z folded twin right behind it
    std::uint32_t name_size;
    bool listed_regular;
  };
  std::filesystem::path m_folder;
  void* m_dir = nullptr;  // the DIR of the open folder
  std::string m_arena;
  std::vector<Entry> m_entries;
};

// Whether one map's mob list (its lines) qualifies.
using MapListPredicate = std::function<bool(const std::vector<std::string>& lines)>;

// One map's mob list as views into the search's read buffer, good until the next list is read.
using MapLines = std::vector<std::string_view>;
using MapLinesPredicate = std::function<bool(const MapLines& lines)>;

// ScanMapListFiles without a copy of any line: one buffer and one line list serve every file,
// each file opened inside the listed folder and read whole with one read.
void ScanMapListLines(const std::filesystem::path& data_folder, const MapLinesPredicate& qualifies,
                      const std::function<void(std::string_view key)>& found);

// Reads every map mob list once, in MapListFiles order, and reports the key of each whose lines
// satisfy `qualifies`. A file that cannot be read, or a failing predicate, ends the scan with its
// failure; the keys reported before stay reported.
void ScanMapListFiles(const std::filesystem::path& data_folder, const MapListPredicate& qualifies,
                      const std::function<void(std::string_view key)>& found);

// The result count as the count panel shows it: decimal digits and "個".
std::string CountText(std::size_t count);
