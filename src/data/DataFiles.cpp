#include "data/DataFiles.h"

#include <algorithm>
#include <string>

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

namespace {
// The entry named `name`, exactly or else with ASCII case ignored.
std::optional<fs::path> FindNamed(const fs::path& folder, const fs::path& name, bool want_folder) {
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
  std::optional<fs::path> found;
  std::string found_name;
  const std::string wanted = os::PathToUtf8(name);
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
}  // namespace

std::optional<fs::path> FindEntry(const fs::path& folder, std::string_view name_cp932,
                                  bool want_folder) {
  const fs::path name = FsName(name_cp932);
  // A separator (on Windows also a "\" or ":" the converted name holds) would make the name a
  // path of several parts, or a drive, leading outside the folder; no single entry is named so.
  // Tested on the converted name: a CP932 trail byte 0x5C or 0x7C is part of a character.
  if (!os::IsEntryName(os::PathToUtf8(name))) return std::nullopt;
  if (std::optional<fs::path> found = FindNamed(folder, name, want_folder)) return found;
  // Files copied from Windows by a tool that keeps names as they were stored keep their CP932
  // bytes: where the UTF-8 name is missing, the name's own bytes are tried too, where a file
  // system keeps names as bytes.
  if (!os::NamesAreBytes()) return std::nullopt;
  const fs::path raw{std::string(name_cp932)};
  if (raw == name) return std::nullopt;
  std::error_code ec;
  if (fs::exists(folder / name, ec)) return std::nullopt;
  return FindNamed(folder, raw, want_folder);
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
