#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/TextFile.h"
#include "system/FileAccess.h"

// The file name without its extension: everything from the last "." removed; no "." keeps all.
std::string_view MapListKey(std::string_view file_name);

// The map mob lists a search reads: the entries of <data folder>/dat (the folder found with ASCII
// case ignored) whose names end in ".txt" with ASCII case ignored, folders and other kinds
// included, their names kept in one block. Ordered by the names with a-z folded to capitals
// (bytes decide ties), so every file system gives the same order. No "dat" folder, or one that
// cannot be listed: none. The folder stays open while this lives, so every list is opened by name
// inside it.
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
  // The open folder; there is one whenever Count() is not 0.
  const os::Folder& Listing() const { return *m_listing; }
  const std::filesystem::path& Folder() const { return m_folder; }

 private:
  struct Entry {
    std::uint32_t fs_offset;    // into m_arena, NUL-terminated
    std::uint32_t name_offset;  // the CP932 name, then its a-z folded twin right behind it
    std::uint32_t name_size;
    bool listed_regular;
  };
  std::filesystem::path m_folder;
  std::optional<os::Folder> m_listing;
  std::string m_arena;
  std::vector<Entry> m_entries;
};

// One map's mob list as views into the search's read buffer, good until the next list is read.
using MapLines = std::vector<std::string_view>;
using MapLinesPredicate = std::function<bool(const MapLines& lines)>;

// Reads every map mob list once, in MapListFolder order, and reports the key of each whose lines
// satisfy `qualifies`. A file that cannot be read, or a failing predicate, ends the scan with its
// failure; the keys reported before stay reported. One buffer and one line list serve every
// file, each opened inside the listed folder by `files` and read whole.
void ScanMapListLines(const std::filesystem::path& data_folder, const MapLinesPredicate& qualifies,
                      const std::function<void(std::string_view key)>& found,
                      const FileOpener& files = SystemFiles());
