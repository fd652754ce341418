/*
 * Lists the map files once, sorts them, then reads them one after another through a shared buffer.
 * Names live in one arena and entries hold offsets into it, so sorting moves only small records.
 * The scan keeps the folder object alive throughout, because both the file names and the reported
 * keys point into its arena.
 */
#include "search/MapLists.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "data/DataFiles.h"
#include "data/Lines.h"
#include "data/TextFile.h"
#include "data/TextRules.h"
#include "system/Encoding.h"

namespace fs = std::filesystem;

namespace {

bool IsAscii(std::string_view text) {
  // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
  // the cast.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool HasTxtExtension(std::string_view name) {
  // The length test comes first: for a shorter name, size() - 4 would wrap around.
  return name.size() >= 4 && EqualsFolded(name.substr(name.size() - 4), ".txt");
}
}  // namespace

MapListFolder::MapListFolder(const fs::path& data_folder) {
  const std::optional<fs::path> dat = FindEntry(data_folder, "dat", true);
  if (!dat) return;
  m_folder = *dat;
  os::Folder& listing = m_listing.emplace(m_folder);
  if (!listing.IsOpen()) return;
  std::string cp932;
  std::string_view fs_name;
  bool listed_regular = false;
  while (listing.Next(fs_name, listed_regular)) {
    if (!HasTxtExtension(fs_name)) continue;
    Entry e{};
    // An offset, not a pointer, since the growing arena may move. For "a.txt" as first entry: file
    // system name at 0, its NUL at 5, CP932 name at 6, folded twin at 11.
    e.fs_offset = static_cast<std::uint32_t>(m_arena.size());
    m_arena.append(fs_name).push_back('\0');
    // Most names are ASCII, the same bytes in both encodings: no conversion for those.
    std::string_view name = fs_name;
    // The converted bytes stay in cp932, declared outside the loop, so the view outlives this
    // statement.
    if (!IsAscii(fs_name)) name = cp932 = Utf8ToCp932(fs_name);
    e.name_offset = static_cast<std::uint32_t>(m_arena.size());
    e.name_size = static_cast<std::uint32_t>(name.size());
    m_arena.append(name);
    for (const char c : name)
      m_arena.push_back(static_cast<char>(FoldUpper(static_cast<unsigned char>(c))));
    e.listed_regular = listed_regular;
    m_entries.push_back(e);
  }
  // Folded names decide, then the bytes: the order CompareFolded gives, on every file system.
  std::sort(m_entries.begin(), m_entries.end(), [this](const Entry& a, const Entry& b) {
    const char* base = m_arena.data();
    const std::size_t n = std::min(a.name_size, b.name_size);
    // Compares the folded twins over the shorter length; a name that is a prefix of the other goes
    // first. "a.txt" precedes "B.txt", and "A.txt" precedes "a.txt" by the byte tie-break.
    int order =
        std::memcmp(base + a.name_offset + a.name_size, base + b.name_offset + b.name_size, n);
    if (order == 0 && a.name_size != b.name_size) return a.name_size < b.name_size;
    if (order == 0) order = std::memcmp(base + a.name_offset, base + b.name_offset, n);
    return order < 0;
  });
}

MapListFolder::~MapListFolder() = default;

std::string_view MapListFolder::Name(std::size_t i) const {
  return std::string_view(m_arena.data() + m_entries[i].name_offset, m_entries[i].name_size);
}

std::string_view MapListKey(std::string_view file_name) {
  // No CP932 trail byte is "." (trail bytes start at 0x40), so the byte search is safe.
  const std::size_t dot = file_name.rfind('.');
  // "a.b.txt" gives "a.b", and ".txt" gives an empty key.
  return dot == std::string_view::npos ? file_name : file_name.substr(0, dot);
}

void ScanMapListLines(const fs::path& data_folder, const MapLinesPredicate& qualifies,
                      const std::function<void(std::string_view key)>& found,
                      const FileOpener& files) {
  const MapListFolder folder(data_folder);
  ByteBlock buffer;
  MapLines lines;
  for (std::size_t i = 0; i < folder.Count(); ++i) {
    const std::string_view bytes = ReadFileAt(folder.Listing(), folder.FsName(i), folder.Folder(),
                                              folder.ListedRegular(i), buffer, files);
    SplitLineViews(bytes, lines);
    // The key views the folder's arena and ends with this scan, so a receiver that keeps it longer
    // must copy it.
    if (qualifies(lines)) found(MapListKey(folder.Name(i)));
  }
}
