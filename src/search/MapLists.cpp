#include "search/MapLists.h"

#include <algorithm>

#include "data/DataFiles.h"
#include "data/Encoding.h"
#include "data/TextFile.h"
#include "data/TextRules.h"

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kPieces = "\x8c\xc2";  // 個

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool HasTxtExtension(std::string_view name) {
  return name.size() >= 4 && EqualsFolded(name.substr(name.size() - 4), ".txt");
}
}  // namespace

std::string NameFromFs(std::string_view fs_name) {
  // Most names are ASCII, and those are the same bytes in both encodings.
  return IsAscii(fs_name) ? std::string(fs_name) : Utf8ToCp932(fs_name);
}

std::vector<MapListFile> MapListFiles(const fs::path& data_folder) {
  std::vector<MapListFile> files;
  const std::optional<fs::path> dat = FindEntry(data_folder, "dat", true);
  if (!dat) return files;
  std::error_code ec;
  for (fs::directory_iterator it(*dat, ec), end; !ec && it != end; it.increment(ec)) {
    // The name straight from the entry's path: filename() would build another path.
    const std::string_view path = it->path().native();
    const std::string_view fs_name = path.substr(path.rfind(fs::path::preferred_separator) + 1);
    if (!HasTxtExtension(fs_name)) continue;
    // The listing knows most entries' types already: no status query per file.
    std::error_code type_ec;
    files.push_back({it->path(), NameFromFs(fs_name), it->is_regular_file(type_ec)});
  }
  std::sort(files.begin(), files.end(), [](const MapListFile& a, const MapListFile& b) {
    const int order = CompareFolded(a.name, b.name);
    return order != 0 ? order < 0 : a.name < b.name;
  });
  return files;
}

std::string_view MapListKey(std::string_view file_name) {
  // No CP932 trail byte is "." (trail bytes start at 0x40), so the byte search is safe.
  const std::size_t dot = file_name.rfind('.');
  return dot == std::string_view::npos ? file_name : file_name.substr(0, dot);
}

void ScanMapListFiles(const fs::path& data_folder, const MapListPredicate& qualifies,
                      const std::function<void(std::string_view key)>& found) {
  for (const MapListFile& file : MapListFiles(data_folder)) {
    if (qualifies(ReadLines(file.path, file.regular))) found(MapListKey(file.name));
  }
}

std::string CountText(std::size_t count) { return std::to_string(count).append(kPieces); }
