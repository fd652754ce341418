#include "data/DataFiles.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/TextRules.h"
#include "system/Encoding.h"
#include "system/FileAccess.h"

namespace fs = std::filesystem;

fs::path FsName(std::string_view name_cp932) {
  // ASCII is the same bytes in CP932 and UTF-8: most names need no converter, which costs more
  // to open than the rest of a lookup.
  const bool ascii = std::all_of(name_cp932.begin(), name_cp932.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return fs::path(name_cp932);
  if (IsValidCp932(name_cp932)) return os::PathFromUtf8(Cp932ToUtf8(name_cp932));
  return fs::path(std::string(name_cp932));
}

namespace {
bool IsKind(const fs::path& p, bool want_folder) {
  std::error_code ec;
  return want_folder ? fs::is_directory(p, ec) : fs::is_regular_file(p, ec);
}
}  // namespace

// A folder's entries by their names with a-z folded to capitals, each group in byte order.
struct DataFileIndex::Listing {
  std::unordered_map<std::string, std::vector<std::pair<std::string, fs::path>>> by_folded;
};

namespace {
std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    c = static_cast<char>(FoldUpper(static_cast<unsigned char>(c)));
  return folded;
}

// Every entry of `folder`, read once; none where it cannot be listed.
std::unique_ptr<DataFileIndex::Listing> ListFolder(const fs::path& folder) {
  auto listing = std::make_unique<DataFileIndex::Listing>();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = os::PathToUtf8(it->path().filename());
    listing->by_folded[Folded(entry)].emplace_back(std::move(entry), it->path());
  }
  for (auto& [folded, entries] : listing->by_folded)
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
  return listing;
}

// The entry named `name`, exactly or else with ASCII case ignored; `listing`, where given, is
// the folder's, which spares walking it.
std::optional<fs::path> FindNamed(const fs::path& folder, const fs::path& name, bool want_folder,
                                  const DataFileIndex::Listing* listing) {
  const fs::path exact = folder / name;
  std::error_code ec;
  if (fs::exists(exact, ec)) {
    // A file system that ignores case (Windows) finds the name in any case: the path names the
    // entry as it is stored, as a message must show it.
    if (IsKind(exact, want_folder)) return os::StoredPath(exact);
    return std::nullopt;
  }
  // Several entries can match on a case-sensitive file system (Prontera.txt beside
  // PRONTERA.txt): take the first of the wanted kind in byte order, whatever order the folder
  // lists them in.
  const std::string wanted = os::PathToUtf8(name);
  if (listing) {
    const auto group = listing->by_folded.find(Folded(wanted));
    if (group == listing->by_folded.end()) return std::nullopt;
    for (const auto& [entry, path] : group->second) {
      if (IsKind(path, want_folder)) return path;
    }
    return std::nullopt;
  }
  std::optional<fs::path> found;
  std::string found_name;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = os::PathToUtf8(it->path().filename());
    if (!EqualsFolded(entry, wanted)) continue;
    if (found && entry >= found_name) continue;
    if (IsKind(it->path(), want_folder)) {
      found = it->path();
      found_name = entry;
    }
  }
  return found;
}

// FindEntry's answer, from `listing` where it is given (the folder's).
std::optional<fs::path> FindIn(const fs::path& folder, std::string_view name_cp932,
                               bool want_folder, const DataFileIndex::Listing* listing) {
  const fs::path name = FsName(name_cp932);
  // A separator (on Windows also a "\" or ":" the converted name holds) would make the name a
  // path of several parts, or a drive, leading outside the folder; no single entry is named so.
  // Tested on the converted name: a CP932 trail byte 0x5C or 0x7C is part of a character.
  if (!os::IsEntryName(os::PathToUtf8(name))) return std::nullopt;
  if (std::optional<fs::path> found = FindNamed(folder, name, want_folder, listing)) return found;
  // Files copied from Windows by a tool that keeps names as they were stored keep their CP932
  // bytes: where the UTF-8 name is missing, the name's own bytes are tried too, where a file
  // system keeps names as bytes.
  if (!os::NamesAreBytes()) return std::nullopt;
  const fs::path raw{std::string(name_cp932)};
  if (raw == name) return std::nullopt;
  std::error_code ec;
  if (fs::exists(folder / name, ec)) return std::nullopt;
  return FindNamed(folder, raw, want_folder, listing);
}
}  // namespace

std::optional<fs::path> FindEntry(const fs::path& folder, std::string_view name_cp932,
                                  bool want_folder) {
  return FindIn(folder, name_cp932, want_folder, nullptr);
}

std::optional<fs::path> FindDataFile(const fs::path& data_folder, std::string_view sub_folder,
                                     std::string_view name_cp932) {
  fs::path folder = data_folder;
  if (!sub_folder.empty()) {
    const std::optional<fs::path> sub = FindEntry(data_folder, sub_folder, true);
    if (!sub) return std::nullopt;
    folder = *sub;
  }
  return FindEntry(folder, name_cp932, false);
}

DataFileIndex::DataFileIndex(fs::path data_folder) : m_data_folder(std::move(data_folder)) {}

DataFileIndex::~DataFileIndex() = default;

std::optional<fs::path> DataFileIndex::Find(std::string_view sub_folder,
                                            std::string_view name_cp932) {
  const std::optional<fs::path> folder = SubFolder(sub_folder);
  if (!folder) return std::nullopt;
  return FindIn(*folder, name_cp932, false, &ListingOf(*folder));
}

std::optional<fs::path> DataFileIndex::SubFolder(std::string_view sub_folder) {
  if (sub_folder.empty()) return m_data_folder;
  const std::string key(sub_folder);
  const auto known = m_sub_folders.find(key);
  if (known != m_sub_folders.end()) return known->second;
  std::optional<fs::path> found =
      FindIn(m_data_folder, sub_folder, true, &ListingOf(m_data_folder));
  m_sub_folders.emplace(key, found);
  return found;
}

const DataFileIndex::Listing& DataFileIndex::ListingOf(const fs::path& folder) {
  std::unique_ptr<Listing>& listing = m_listings[folder];
  if (!listing) listing = ListFolder(folder);
  return *listing;
}
