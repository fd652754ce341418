/*
 * Runs the map and name searches over plain lines, reaching the tables through a MobLineLookup, a
 * function from a name to its line. The same search body therefore works over a scan or over a
 * Table's index, and the overloads taking a Table wrap it with IndexLookup and forward. Lookups
 * keep references to the caller's lines or Table and return views into them, so that storage must
 * outlive both. The folder functions at the end hand out copies of what MapListFolder and
 * ScanMapListLines deliver.
 */
#include "reference/ScanReference.h"

#include <algorithm>

#include "data/Failure.h"
#include "data/Tables.h"
#include "data/TextFile.h"
#include "data/TextRules.h"
#include "search/MapLists.h"
#include "system/FileAccess.h"

namespace fs = std::filesystem;

std::string_view FindTableLineByScan(const std::vector<std::string>& lines, std::string_view name) {
  // The TAB belongs to the key so that a name cannot match a longer one: "Pom" misses
  // "Pomme<TAB>5". A line holding a name but no TAB is never found.
  const std::string key = std::string(name) + '\t';
  for (const std::string& line : lines) {
    if (std::string_view(line).starts_with(key)) return line;
  }
  return {};
}

MobLineLookup ScanLookup(const std::vector<std::string>& lines) {
  return [&lines](std::string_view name) { return FindTableLineByScan(lines, name); };
}

MobLineLookup IndexLookup(const Table& table) {
  return [&table](std::string_view name) { return FindTableLine(table, name); };
}

bool EqualsIgnoringAsciiCase(std::string_view left, std::string_view right) {
  if (left.size() != right.size()) return false;
  for (std::size_t i = 0; i < left.size(); ++i) {
    const auto l = static_cast<unsigned char>(left[i]);
    const auto r = static_cast<unsigned char>(right[i]);
    // A trail byte can have the value of a letter, so folding it would join different characters:
    // 83 41 and 83 61 must stay unequal although 41 and 61 are "A" and "a". A lead byte ending the
    // text is compared alone.
    if (IsLeadByte(l)) {
      // Both texts are at a character start here: a double-byte character must match whole.
      if (l != r || (i + 1 < left.size() && left[i + 1] != right[i + 1])) return false;
      ++i;
    } else if (FoldUpper(l) != FoldUpper(r)) {
      return false;
    }
  }
  return true;
}

std::vector<std::string> MapDisplayNamesByScan(const std::vector<std::string>& map_lines) {
  std::vector<std::string> names;
  for (const std::string& own : map_lines) {
    std::string value;
    for (const std::string& line : map_lines) {
      const std::size_t eq = line.find('=');
      // The first line with "=" and an equal key wins, so duplicates share its value: "a=1" and
      // "A=2" both give "1".
      if (eq != std::string::npos && EqualsIgnoringAsciiCase(MapKey(line), MapKey(own))) {
        value = line.substr(eq + 1);
        break;
      }
    }
    // Pushed even when empty, which keeps names[i] paired with map_lines[i].
    names.push_back(value);
  }
  return names;
}

void BuildMobDats(const MobLineLookup& find_line, const std::vector<std::string>& lines,
                  const MobConditions& conditions, std::vector<TMobDat>& mob_dats) {
  mob_dats.clear();
  for (const std::string& line : lines)
    AddMobDat(SplitTabs(find_line(line)), conditions, mob_dats);
}

void BuildMobDats(const Table& mob_table, const std::vector<std::string>& lines,
                  const MobConditions& conditions, std::vector<TMobDat>& mob_dats) {
  BuildMobDats(IndexLookup(mob_table), lines, conditions, mob_dats);
}

bool MobDatsQualify(const std::vector<TMobDat>& mob_dats, const MobConditions& c) {
  // Also guards front() against an empty list. Comparing with the first record is enough, since
  // records equal to it equal one another.
  if (mob_dats.size() < 2) return false;
  const TMobDat& first = mob_dats.front();
  for (const TMobDat& dat : mob_dats) {
    if (c.syuzoku && dat.Syuzoku != first.Syuzoku) return false;
    if (c.size && dat.Size != first.Size) return false;
    if (c.zokusei && dat.Zokusei != first.Zokusei) return false;
    if (c.flee && dat.NeedFlee > c.flee_limit) return false;
    if (c.hit && dat.NeedHit > c.hit_limit) return false;
  }
  return true;
}

bool MobDropsItem(const MobLineLookup& find_item_line, std::string_view mob_name,
                  std::string_view typed, bool partial) {
  const std::vector<std::string_view> fields = SplitTabs(find_item_line(mob_name));
  // Starts at 1 because field 0 is the mob's own name, which must not count as an item.
  for (std::size_t i = 1; i < fields.size(); ++i) {
    if (NameMatches(typed, fields[i], partial)) return true;
  }
  return false;
}

bool MobDropsItem(const Table& item_table, std::string_view mob_name, std::string_view typed,
                  bool partial) {
  return MobDropsItem(IndexLookup(item_table), mob_name, typed, partial);
}

bool MapMatchesNames(const MobLineLookup& find_item_line, const std::vector<std::string>& lines,
                     const NameConditions& c) {
  if (c.mob) {
    const bool named = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return NameMatches(c.mob_name, line, c.partial);
    });
    if (!named) return false;
  }
  // Reached with the mob condition met or unticked; with neither ticked, even an empty list
  // qualifies.
  if (!c.item) return true;
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return MobDropsItem(find_item_line, line, c.item_name, c.partial);
  });
}

bool MapMatchesNames(const Table& item_table, const std::vector<std::string>& lines,
                     const NameConditions& c) {
  return MapMatchesNames(IndexLookup(item_table), lines, c);
}

std::vector<MapListFile> MapListFiles(const fs::path& data_folder) {
  const MapListFolder folder(data_folder);
  std::vector<MapListFile> files;
  for (std::size_t i = 0; i < folder.Count(); ++i) {
    // The listing could not tell for links and some file systems: ask, links followed.
    const bool regular =
        folder.ListedRegular(i) || folder.Listing().IsRegularEntry(folder.FsName(i));
    files.push_back({folder.Folder() / os::PathFromUtf8(folder.FsName(i)),
                     std::string(folder.Name(i)), regular});
  }
  return files;
}

void ScanMapListFiles(const fs::path& data_folder, const MapListPredicate& qualifies,
                      const std::function<void(std::string_view key)>& found) {
  std::vector<std::string> copies;
  ScanMapListLines(
      data_folder,
      [&](const MapLines& lines) {
        // One vector serves every call, so the predicate must copy any line it wants to keep.
        copies.assign(lines.begin(), lines.end());
        return qualifies(copies);
      },
      found);
}

std::string ReadFileBytes(const fs::path& path, bool listed_regular) {
  // The copy is made before the temporary block, which the view may point into, is destroyed.
  return std::string(ReadFileBlock(path, listed_regular).View());
}
