#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A CP932 name as a file-system name: converted to UTF-8 where it converts, raw bytes otherwise.
std::filesystem::path FsName(std::string_view name_cp932);

// The entry of `folder` named `name_cp932` (as FsName spells it): the exact name first; where that
// is missing, an entry whose name matches with ASCII case ignored (data made on Windows relies on
// it), the first in byte order where several do; where none does, the same for the name's own
// CP932 bytes. `want_folder` picks folders, else regular files only; an exact name of the other
// kind gives nothing.
std::optional<std::filesystem::path> FindEntry(const std::filesystem::path& folder,
                                               std::string_view name_cp932, bool want_folder);

// The regular file sub/name under the data folder, found as FindEntry finds each part.
std::optional<std::filesystem::path> FindDataFile(const std::filesystem::path& data_folder,
                                                  std::string_view sub_folder,
                                                  std::string_view name_cp932);

// FindDataFile's answers for one data folder, with each folder it looks in listed at most once,
// however many names are missing there: the data check looks up a picture and a list for every
// map, and a missing name has the whole folder compared with it. Holds while the folders stay as
// they are.
class DataFileIndex {
 public:
  explicit DataFileIndex(std::filesystem::path data_folder);
  ~DataFileIndex();
  DataFileIndex(const DataFileIndex&) = delete;
  DataFileIndex& operator=(const DataFileIndex&) = delete;

  // As FindDataFile(data_folder, sub_folder, name_cp932).
  std::optional<std::filesystem::path> Find(std::string_view sub_folder,
                                            std::string_view name_cp932);

  struct Listing;

 private:
  std::optional<std::filesystem::path> SubFolder(std::string_view sub_folder);
  const Listing& ListingOf(const std::filesystem::path& folder);

  std::filesystem::path m_data_folder;
  std::map<std::string, std::optional<std::filesystem::path>> m_sub_folders;
  std::map<std::filesystem::path, std::unique_ptr<Listing>> m_listings;
};
