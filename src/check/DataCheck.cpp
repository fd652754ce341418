#include "check/DataCheck.h"

#include <algorithm>
#include <string_view>

#include "data/DataFiles.h"
#include "data/Failure.h"
#include "data/Lines.h"
#include "data/MobRecord.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "data/TextFile.h"
#include "data/Texts.h"
#include "data/Vocabulary.h"
#include "mobwindow/MobRows.h"
#include "mobwindow/SortCompare.h"
#include "search/MapLists.h"
#include "system/Encoding.h"
#include "system/FileAccess.h"

namespace fs = std::filesystem;

namespace {

// The mob fields by the names the format page gives them.
constexpr const char* kFieldNames[kMobFieldCount] = {
    "name", "race", "size", "element", "level", "HP",  "Base",       "Job", "class", "ranged",
    "VIT",  "AGI",  "INT",  "DEX",     "LUK",   "ATK", "ATK spread", "DEF", "MDEF"};

// One file read as the program reads it, with what the check says about its bytes.
struct ReadText {
  ByteBlock text;                       // the program's CP932 text
  std::vector<std::string_view> lines;  // views into `text`, as the program splits them
  // Counted from 1, like the line numbers of the findings; empty when no NUL was met.
  std::optional<std::size_t> nul_line;  // the line a NUL ends the text on
};

void CountBytes(std::string_view raw, FileSummary& summary) {
  switch (DetectFileEncoding(raw)) {
    case FileEncoding::kCp932:
      ++summary.cp932;
      break;
    case FileEncoding::kUtf8:
      ++summary.utf8;
      break;
    case FileEncoding::kUtf8WithBom:
      ++summary.utf8_bom;
      break;
  }
}

// Counts the line ends before the text's end (a NUL ends it) into `ends`; the line number the
// NUL stands on, if there is one.
std::optional<std::size_t> CountLineEnds(std::string_view raw, LineEnds& ends) {
  const char* p = raw.data();
  const char* const end = p + raw.size();
  std::size_t count = 0;
  for (;;) {
    p = NextLineStop(p, end);
    // A last line without a line end adds to no count.
    if (p == end) return std::nullopt;
    if (*p == '\0') return count + 1;
    ++count;
    if (*p == '\n') {
      // The test against `end` comes first so that a CR as the very last byte does not read past
      // the text. A stop that is neither NUL nor LF is taken as a CR.
      ++ends.lf;
    } else if (p + 1 != end && p[1] == '\n') {
      ++ends.crlf;
      // Steps over the LF of the pair, which would otherwise be counted a second time as a lone
      // LF.
      ++p;
    } else {
      ++ends.cr;
    }
    ++p;
  }
}

// Reads `path` through the program's readers, adding its counts to `summary`.
ReadText ReadCounted(const fs::path& path, FileSummary& summary, bool listed_regular = false) {
  ReadText read;
  read.text = ReadRawFileBlock(path, listed_regular);
  // Encoding and line ends are counted on the file's own bytes, so both calls come before
  // AsCp932Text. The lines are split after it, because the views must point into the final text.
  CountBytes(read.text.View(), summary);
  read.nul_line = CountLineEnds(read.text.View(), summary.ends);
  AsCp932Text(read.text);
  SplitLineViews(read.text.View(), read.lines);
  summary.lines += read.lines.size();
  return read;
}

std::string Quoted(std::string_view utf8) { return "\"" + std::string(utf8) + "\""; }

// Collects findings with their lines as UTF-8.
class Findings {
 public:
  // Keeps a reference to the caller's vector, which must outlive this object.
  explicit Findings(std::vector<Finding>& out) : m_out(out) {}
  void Add(const std::string& file, std::size_t line, std::string reason,
           std::string_view text_cp932) {
    Finding& f = m_out.emplace_back();
    f.file = file;
    f.line = line;
    f.reason = std::move(reason);
    m_decoder.Decode(text_cp932, f.text);
  }
  std::string Utf8(std::string_view cp932) {
    std::string utf8;
    m_decoder.Decode(cp932, utf8);
    return utf8;
  }

 private:
  std::vector<Finding>& m_out;
  Cp932Decoder m_decoder;
};

void AddNul(Findings& findings, const std::string& file, const ReadText& read) {
  if (!read.nul_line) return;
  const std::size_t at = *read.nul_line;
  const std::string_view text = at <= read.lines.size() ? read.lines[at - 1] : std::string_view();
  findings.Add(file, at, "a NUL byte ends the text here: the rest of the file is ignored", text);
}

// A table file read and loaded as LoadTables loads it, with the file line of every table line.
struct LoadedTable {
  std::string file;  // shown name
  Table table;
  // Needed because dropped lines shift the table's numbering away from the file's.
  std::vector<std::size_t> file_line;  // table line i stands on file line file_line[i]
  ReadText read;
};

std::optional<LoadedTable> LoadTable(DataFileIndex& files, const TableFile& table_file,
                                     CheckReport& report, Findings& findings) {
  const std::optional<fs::path> path = files.Find("", table_file.name);
  if (!path) {
    report.unreadable = true;
    findings.Add(std::string(table_file.name), 0,
                 "missing: the program says so at start and selects no map", {});
    return std::nullopt;
  }
  LoadedTable loaded;
  loaded.file = os::PathToUtf8(path->filename());
  FileSummary& summary = report.files.emplace_back();
  summary.name = loaded.file;
  try {
    loaded.read = ReadCounted(*path, summary);
  } catch (const Failure& failure) {
    report.unreadable = true;
    findings.Add(loaded.file, 0, "cannot be read: " + findings.Utf8(failure.what()), {});
    return std::nullopt;
  }
  for (std::size_t i = 0; i < loaded.read.lines.size(); ++i) {
    if (!table_file.drop || !table_file.drop(loaded.read.lines[i]))
      loaded.file_line.push_back(i + 1);
  }
  // The table takes the block the lines point into: moved, its bytes stay where they are.
  loaded.table.AssignText(std::move(loaded.read.text), table_file.drop);
  return loaded;
}

// `table_line` counts from 0 and must be a line of the table: FindLine's negative answer for a
// miss would become a huge index here.
std::string LineRef(const LoadedTable& table, long long table_line) {
  return "line " + std::to_string(table.file_line[static_cast<std::size_t>(table_line)]);
}

void CheckMobRecordNumbers(const MobRecord& record, std::size_t line_no, std::string_view line,
                           const std::string& file, Findings& findings) {
  try {
    DeriveFigures(record);
  } catch (const Failure&) {
    // Each field alone among zeros: every number field the figures convert that fails is named
    // with the conversion's own message, not just the first the program meets.
    for (std::size_t f = 0; f < kMobFieldCount; ++f) {
      MobRecord probe(kMobFieldCount, "0");
      probe[f] = record[f];
      try {
        DeriveFigures(probe);
      } catch (const Failure& failure) {
        findings.Add(file, line_no,
                     std::string("field ") + std::to_string(f + 1) + " (" + kFieldNames[f] +
                         ") is no whole number: " + findings.Utf8(failure.what()) +
                         "; the mob list stops at this mob",
                     line);
      }
    }
    return;
  }
  // The cells the column sorts convert (HP, Base, Job, the DEF and MDEF parts), from the row
  // the mob window builds in its fullest layout.
  const MobListRows built = BuildMobRows([line](std::string_view) { return line; },
                                         {std::string(record[kName])}, ViewStyle::kDetail);
  if (built.rows.size() != 1 || built.failure) return;
  const std::vector<MobColumn> columns = MobColumns(ViewStyle::kDetail);
  for (std::size_t position = 0; position < columns.size(); ++position) {
    const std::optional<ColumnSort> sort =
        ColumnSortFor(ViewStyle::kDetail, static_cast<int>(position));
    if (!sort) continue;
    try {
      sort->compare(built.rows[0], built.rows[0], sort->cell);
    } catch (const Failure& failure) {
      findings.Add(file, line_no,
                   "sorting by " + Quoted(findings.Utf8(columns[position].full_caption)) +
                       " stops: " + findings.Utf8(failure.what()),
                   line);
    }
  }
}

template <std::size_t N>
bool IsJapaneseWord(std::string_view key, const std::array<VocabularyWord, N>& words) {
  return std::any_of(words.begin(), words.end(),
                     [key](const VocabularyWord& word) { return word.japanese == key; });
}

// The race, size and element words, in either language, as the map search by conditions reads
// them: a word it does not know still counts, but only as itself.
void CheckMobWords(const MobRecord& record, std::size_t line_no, std::string_view line,
                   const std::string& file, Findings& findings) {
  struct Word {
    std::size_t field;
    const char* kind;
    bool known;
  };
  const Word words[] = {
      {kRace, "race", IsJapaneseWord(RaceKey(record[kRace]), kRaceWords)},
      {kSize, "size", IsJapaneseWord(SizeKey(record[kSize]), kSizeWords)},
      {kElement, "element", IsJapaneseWord(ElementKey(record[kElement]), kElementWords)},
  };
  for (const Word& word : words) {
    if (word.known) continue;
    findings.Add(file, line_no,
                 std::string("field ") + std::to_string(word.field + 1) + " (" + word.kind + ") " +
                     Quoted(findings.Utf8(record[word.field])) + " is no " + word.kind +
                     " word the program knows: the map search by conditions matches it only "
                     "with the same word (docs/data-format.md lists the words)",
                 line);
  }
}

void CheckMobTable(const LoadedTable& mobs, Findings& findings) {
  for (std::size_t i = 0; i < mobs.table.Size(); ++i) {
    const std::string_view line = mobs.table[i];
    const std::size_t line_no = mobs.file_line[i];
    const MobRecord record = SplitTabs(line);
    // Only a line with a TAB can be found, and only the first of a name is.
    if (record.size() >= 2) {
      const long long first = mobs.table.FindLine(record[kName]);
      if (first != static_cast<long long>(i)) {
        findings.Add(mobs.file, line_no,
                     "the same mob as " + LineRef(mobs, first) + ": only that line counts", line);
        continue;
      }
    }
    if (record.size() != kMobFieldCount) {
      findings.Add(mobs.file, line_no,
                   std::to_string(record.size()) + (record.size() == 1 ? " field" : " fields") +
                       ", not 19: the mob's row reads \"Error\"",
                   line);
      continue;
    }
    CheckMobWords(record, line_no, line, mobs.file, findings);
    CheckMobRecordNumbers(record, line_no, line, mobs.file, findings);
  }
}

// `mob_table` is null when the mob table did not load; names are then not looked up in it, which
// would otherwise report every drop line as unknown.
void CheckItemTable(const LoadedTable& items, const Table* mob_table, Findings& findings) {
  for (std::size_t i = 0; i < items.table.Size(); ++i) {
    const std::string_view line = items.table[i];
    const std::size_t line_no = items.file_line[i];
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      // An empty line or a comment without a TAB is never found, as the player expects.
      if (line.empty() || line[0] == ';') continue;
      findings.Add(items.file, line_no, "no TAB after the mob's name: the line is never found",
                   line);
      continue;
    }
    const std::string_view name = line.substr(0, tab);
    const long long first = items.table.FindLine(name);
    if (first != static_cast<long long>(i)) {
      findings.Add(items.file, line_no,
                   "the same mob as " + LineRef(items, first) + ": only that line counts", line);
      continue;
    }
    // An empty answer from FindTableLine is taken as a miss.
    if (mob_table && FindTableLine(*mob_table, name).empty()) {
      findings.Add(
          items.file, line_no,
          Quoted(findings.Utf8(name)) + " is not in MobTable.ini: no mob row shows these drops",
          line);
    }
  }
}

// The maps: keys, display names, pictures and mob lists as the map window finds them.
void CheckMapTable(DataFileIndex& files, const LoadedTable& maps,
                   const PictureProblem& picture_problem, CheckReport& report, Findings& findings) {
  const std::vector<std::size_t> name_lines = MapNameLines(maps.table);
  const std::vector<std::string> names = MapDisplayNames(maps.table);
  report.maps = maps.table.Size();
  for (std::size_t i = 0; i < maps.table.Size(); ++i) {
    const std::string_view line = maps.table[i];
    const std::size_t line_no = maps.file_line[i];
    if (line.find('=') == std::string_view::npos) {
      findings.Add(maps.file, line_no,
                   "no \"=\": the map's key is empty, so it shows the name of the first line "
                   "that starts with \"=\" and the files map/.bmp and dat/.txt",
                   line);
      continue;
    }
    if (name_lines[i] != i) {
      findings.Add(maps.file, line_no,
                   "the same key as " + LineRef(maps, static_cast<long long>(name_lines[i])) +
                       " (ASCII letter case aside): the map is listed under that line's name " +
                       Quoted(findings.Utf8(names[i])),
                   line);
    }
    const std::string key(MapKey(line));
    const std::string key_utf8 = findings.Utf8(key);
    const std::optional<fs::path> picture = files.Find("map", key + ".bmp");
    if (!picture) {
      findings.Add(maps.file, line_no,
                   "no picture map/" + key_utf8 + ".bmp: the map window shows " +
                       Quoted(SayUtf8(Text::kNoMapPicture)),
                   line);
    } else {
      ++report.pictures;
      if (const std::optional<std::string> problem = picture_problem(*picture)) {
        findings.Add(maps.file, line_no,
                     "picture map/" + key_utf8 + ".bmp " + *problem + ": the map window reports " +
                         Quoted(SayUtf8(Text::kBadBitmap)),
                     line);
      }
    }
    if (!files.Find("dat", key + ".txt")) {
      findings.Add(maps.file, line_no,
                   "no mob list dat/" + key_utf8 + ".txt: the mob list shows " +
                       Quoted(SayUtf8(Text::kNoMobList)),
                   line);
    }
  }
}

// Takes off plain spaces at both ends, not TABs or full-width blanks. A text of blanks alone
// becomes empty, which the callers must expect. Cutting at the back cannot split a CP932
// character, as no second byte has the value of a space.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

// Each line of a mob list as the mob window and the map search by conditions take it.
void CheckListLines(const std::string& file, const ReadText& read, const LoadedTable& mobs,
                    Findings& findings) {
  for (std::size_t l = 0; l < read.lines.size(); ++l) {
    const std::string_view line = read.lines[l];
    // The whole line is the name looked up, so a single blank too many makes it a miss.
    const long long found = mobs.table.FindLine(line);
    if (found < 0) {
      if (line.empty()) {
        findings.Add(file, l + 1,
                     "empty line: the mob list skips it, but the map search by conditions "
                     "stops at this map",
                     line);
        continue;
      }
      std::string reason = Quoted(findings.Utf8(line)) +
                           " is not in MobTable.ini: its row reads \"Error\" and the map "
                           "search by conditions stops at this map";
      const std::string_view trimmed = TrimBlanks(line);
      // The hint needs a name that really changed and is not empty. For "Foo " with "Foo" in the
      // mob table, the finding adds that the name without the blanks is there.
      if (trimmed != line && !trimmed.empty() && mobs.table.FindLine(trimmed) >= 0) {
        reason += " (" + Quoted(findings.Utf8(trimmed)) + " without the blanks is)";
      }
      findings.Add(file, l + 1, std::move(reason), line);
      continue;
    }
    // `found` is not negative here, so the cast keeps its value.
    const std::size_t fields = SplitTabs(mobs.table[static_cast<std::size_t>(found)]).size();
    if (fields != kMobFieldCount) {
      // Two files meet in this finding: it is filed under the mob list's line, while LineRef names
      // the line in the mob table.
      findings.Add(file, l + 1,
                   "its MobTable.ini " + LineRef(mobs, found) + " has " + std::to_string(fields) +
                       " fields, not 19: its row reads \"Error\"",
                   line);
    }
  }
}

// Every mob list in dat/ as the map searches read them.
void CheckMobLists(const fs::path& folder, const LoadedTable* mobs, CheckReport& report,
                   Findings& findings) {
  const MapListFolder lists(folder);
  if (lists.Count() == 0) return;
  FileSummary& summary = report.files.emplace_back();
  const std::string dat = os::PathToUtf8(lists.Folder().filename()) + "/";
  summary.name = dat;
  summary.files = lists.Count();
  for (std::size_t i = 0; i < lists.Count(); ++i) {
    // Shown in UTF-8 also where the file system holds a name's CP932 bytes (copied from Windows).
    const std::string fs_name = lists.FsName(i);
    const std::string file =
        dat +
        (DetectFileEncoding(fs_name) == FileEncoding::kCp932 ? findings.Utf8(fs_name) : fs_name);
    ReadText read;
    try {
      // The listed name is UTF-8 (Windows) or bytes (POSIX): a narrow name appended as it is
      // would not be taken for UTF-8 on Windows.
      read = ReadCounted(lists.Folder() / os::PathFromUtf8(lists.FsName(i)), summary,
                         lists.ListedRegular(i));
    } catch (const Failure& failure) {
      findings.Add(file, 0,
                   "cannot be read: the map searches stop here with " +
                       Quoted(findings.Utf8(failure.what())),
                   {});
      continue;
    }
    if (mobs) CheckListLines(file, read, *mobs, findings);
    AddNul(findings, file, read);
  }
}
}  // namespace

CheckReport CheckDataFolder(const fs::path& folder, const PictureProblem& picture_problem) {
  CheckReport report;
  report.folder = folder;
  Findings findings(report.findings);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    report.unreadable = true;
    findings.Add(os::PathToUtf8(folder), 0, "no such folder", {});
    return report;
  }
  // Each folder listed once, however many of the names looked up are missing.
  DataFileIndex files(folder);
  std::optional<LoadedTable> maps = LoadTable(files, kTableFiles[0], report, findings);
  std::optional<LoadedTable> mobs = LoadTable(files, kTableFiles[1], report, findings);
  std::optional<LoadedTable> items = LoadTable(files, kTableFiles[2], report, findings);
  // Each file's findings in line order; a NUL ends a file's text, so its finding comes last.
  if (maps) {
    CheckMapTable(files, *maps, picture_problem, report, findings);
    AddNul(findings, maps->file, maps->read);
  }
  if (mobs) {
    CheckMobTable(*mobs, findings);
    AddNul(findings, mobs->file, mobs->read);
  }
  if (items) {
    CheckItemTable(*items, mobs ? &mobs->table : nullptr, findings);
    AddNul(findings, items->file, items->read);
  }
  CheckMobLists(folder, mobs ? &*mobs : nullptr, report, findings);
  return report;
}
