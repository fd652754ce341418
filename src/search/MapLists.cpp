#include "search/MapLists.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>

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

MapListFolder::MapListFolder(const fs::path& data_folder) {
  const std::optional<fs::path> dat = FindEntry(data_folder, "dat", true);
  if (!dat) return;
  m_folder = *dat;
  const int fd = open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  DIR* dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return;
  }
  m_dir = dir;
  std::string cp932;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view fs_name = entry->d_name;
    if (!HasTxtExtension(fs_name)) continue;
    Entry e{};
    e.fs_offset = static_cast<std::uint32_t>(m_arena.size());
    m_arena.append(fs_name).push_back('\0');
    // Most names are ASCII, the same bytes in both encodings: no conversion for those.
    std::string_view name = fs_name;
    if (!IsAscii(fs_name)) name = cp932 = Utf8ToCp932(fs_name);
    e.name_offset = static_cast<std::uint32_t>(m_arena.size());
    e.name_size = static_cast<std::uint32_t>(name.size());
    m_arena.append(name);
    for (const char c : name)
      m_arena.push_back(static_cast<char>(FoldUpper(static_cast<unsigned char>(c))));
    e.listed_regular = entry->d_type == DT_REG;
    m_entries.push_back(e);
  }
  // Folded names decide, then the bytes: the order CompareFolded gives, on every file system.
  std::sort(m_entries.begin(), m_entries.end(), [this](const Entry& a, const Entry& b) {
    const char* base = m_arena.data();
    const std::size_t n = std::min(a.name_size, b.name_size);
    int order =
        std::memcmp(base + a.name_offset + a.name_size, base + b.name_offset + b.name_size, n);
    if (order == 0 && a.name_size != b.name_size) return a.name_size < b.name_size;
    if (order == 0) order = std::memcmp(base + a.name_offset, base + b.name_offset, n);
    return order < 0;
  });
}

MapListFolder::~MapListFolder() {
  if (m_dir) closedir(static_cast<DIR*>(m_dir));
}

std::string_view MapListFolder::Name(std::size_t i) const {
  return std::string_view(m_arena.data() + m_entries[i].name_offset, m_entries[i].name_size);
}

int MapListFolder::Fd() const { return m_dir ? dirfd(static_cast<DIR*>(m_dir)) : -1; }

std::vector<MapListFile> MapListFiles(const fs::path& data_folder) {
  const MapListFolder folder(data_folder);
  std::vector<MapListFile> files;
  files.reserve(folder.Count());
  for (std::size_t i = 0; i < folder.Count(); ++i) {
    bool regular = folder.ListedRegular(i);
    if (!regular) {
      // The listing could not tell for links and some file systems: ask, links followed.
      struct stat status {};
      regular = fstatat(folder.Fd(), folder.FsName(i), &status, 0) == 0 && S_ISREG(status.st_mode);
    }
    files.push_back({folder.Folder() / folder.FsName(i), std::string(folder.Name(i)), regular});
  }
  return files;
}

std::string_view MapListKey(std::string_view file_name) {
  // No CP932 trail byte is "." (trail bytes start at 0x40), so the byte search is safe.
  const std::size_t dot = file_name.rfind('.');
  return dot == std::string_view::npos ? file_name : file_name.substr(0, dot);
}

void ScanMapListLines(const fs::path& data_folder, const MapLinesPredicate& qualifies,
                      const std::function<void(std::string_view key)>& found) {
  const MapListFolder folder(data_folder);
  std::vector<char> buffer;
  MapLines lines;
  for (std::size_t i = 0; i < folder.Count(); ++i) {
    const std::string_view bytes =
        ReadFileAt(folder.Fd(), folder.FsName(i), folder.Folder(), folder.ListedRegular(i), buffer);
    SplitLineViews(bytes, lines);
    if (qualifies(lines)) found(MapListKey(folder.Name(i)));
  }
}

void ScanMapListFiles(const fs::path& data_folder, const MapListPredicate& qualifies,
                      const std::function<void(std::string_view key)>& found) {
  std::vector<std::string> copies;
  ScanMapListLines(
      data_folder,
      [&](const MapLines& lines) {
        copies.assign(lines.begin(), lines.end());
        return qualifies(copies);
      },
      found);
}

std::string CountText(std::size_t count) { return std::to_string(count).append(kPieces); }
