/*
 * Runs CheckDataFolder over folders of tables, lists and pictures and pins the wording of its
 * findings, the report's summary lines and the exit status. Most tests build a clean folder in a
 * TempDir, overwrite a few of its files and compare the complete list of findings in order, so an
 * extra, missing or reordered line fails just as a changed word does. Pictures are judged by a
 * function passed in as an argument, so the folders built here need no real bitmaps. Two tests
 * near the end run on the sample data instead, one through a copy and one in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "check/CheckReport.h"
#include "check/DataCheck.h"
#include "data/MobRecord.h"
#include "data/Table.h"
#include "data/Tables.h"
#include "support/TempDir.h"
#include "support/TestData.h"
#include "system/Encoding.h"

namespace fs = std::filesystem;

namespace {

// A picture the program would not show holds these bytes; any other decodes.
constexpr std::string_view kBrokenPicture = "BROKEN";

// Returns the reason a picture is refused, or nothing when it is accepted. The check puts this
// text after the picture's path, so "does not decode as a bitmap: test" reappears inside the
// expected finding for map/caveB.bmp. The whole file must equal the marker; a file that cannot be
// opened reads as empty here and counts as accepted.
std::optional<std::string> FakePictureProblem(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The empty braces are the end-of-stream iterator, so this reads the file to its end; binary
  // mode keeps the bytes unconverted.
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (bytes == kBrokenPicture) return "does not decode as a bitmap: test";
  return std::nullopt;
}

// A mob line (MobLine's figures) whose race, size and element are words the program knows,
// with `changes` on top.
std::string Mob(std::string_view name, MobFieldTexts changes = {}) {
  // Kept in a local so that the line lives through the whole loop, which reads its fields as
  // string_views and copies them into strings of its own.
  const std::string stock = MobLine(name);
  std::vector<std::string> fields;
  for (const std::string_view field : SplitTabs(stock))
    fields.emplace_back(field);
  // These come before the changes are applied, so a test can still override the race, size or
  // element.
  fields[kRace] = "Brute";
  fields[kSize] = "Small";
  fields[kElement] = "Earth1";
  // at() throws for an index past the last field, so a wrong index in a test fails loudly instead
  // of writing out of bounds.
  for (const auto& [index, text] : changes)
    fields.at(index) = text;
  std::string line = fields[0];
  // Starts at 1 because the line already holds field 0: 19 fields give 18 TABs. An emptied field
  // still gets its TAB, so the fields after it keep their numbers.
  for (std::size_t i = 1; i < fields.size(); ++i)
    line.append("\t").append(fields[i]);
  return line;
}

// A folder the check finds nothing in: two maps, each with its picture and list; a comment line
// in MobTable.ini, which loading drops, so Rat stands on file line 2 and Bat on line 3.
void WriteCleanFolder(const TempDir& dir) {
  dir.Write("DataTable.ini", CrLf({"caveA=North Cave", "caveB=South Cave"}));
  dir.Write("MobTable.ini", CrLf({";name\trace", Mob("Rat"), Mob("Bat")}));
  dir.Write("ItemTable.ini", CrLf({"Rat\tTail", "Bat\tWing\tBat Card"}));
  // Not a bitmap at all; it passes because FakePictureProblem refuses nothing but its marker.
  dir.Write("map/caveA.bmp", "picture");
  dir.Write("map/caveB.bmp", "picture");
  dir.Write("dat/caveA.txt", CrLf({"Rat", "Bat"}));
  dir.Write("dat/caveB.txt", CrLf({"Bat"}));
}

// Formats the findings in the order the report holds them, which makes the comparisons below
// sensitive to order.
std::vector<std::string> ReportLines(const CheckReport& report) {
  std::vector<std::string> lines;
  for (const Finding& f : report.findings)
    lines.push_back(FormatFinding(f));
  return lines;
}

// A line as the report shows it: TABs as \t.
std::string Shown(std::string_view line) {
  // Bytes other than TAB are copied one at a time, so multi-byte UTF-8 characters come through
  // unchanged. Both branches build a std::string because the conditional needs one common type.
  std::string text;
  for (const char c : line)
    text += c == '\t' ? std::string("\\t") : std::string(1, c);
  return text;
}

// The baseline for the tests that damage this folder: were it to give a finding of its own, their
// expected lists would no longer match.
TEST(DataCheck, CleanFolderFindsNothingAndExitsZero) {
  TempDir dir;
  WriteCleanFolder(dir);
  const CheckReport report = CheckDataFolder(dir.Path(), FakePictureProblem);
  EXPECT_EQ(std::vector<std::string>{}, ReportLines(report));
  EXPECT_EQ(0, CheckExitStatus(report));
  const std::string text = FormatReport(report);
  // The line breaks on both sides make the search match a whole line. The counts are lines of the
  // file, so MobTable.ini's 3 include its comment line, and dat/ adds caveA's 2 to caveB's 1.
  EXPECT_NE(std::string::npos, text.find("\nDataTable.ini: 2 lines, CP932, CR LF\n")) << text;
  EXPECT_NE(std::string::npos, text.find("\nMobTable.ini: 3 lines, CP932, CR LF\n")) << text;
  EXPECT_NE(std::string::npos, text.find("\ndat/: 2 files, 3 lines, CP932, CR LF\n")) << text;
  EXPECT_NE(std::string::npos, text.find("\nmap/: pictures for 2 of 2 maps\n")) << text;
  EXPECT_TRUE(text.ends_with("\nSummary: nothing found\n")) << text;
}

// Overwrites one file of the clean folder per case and expects exactly the findings that follow
// from it, including those in other files.
TEST(DataCheck, DamagedLinesGiveTheirReportLines) {
  // The changed lines are built once, because the same text goes into the table and, through
  // Shown, into the expected finding that quotes it.
  const std::string bad_agi = Mob("Bat", {{kAgi, "7 "}});
  const std::string bad_two = Mob("Bat", {{kLevel, "x"}, {kLuk, ""}});
  const std::string bad_sorts = Mob("Bat", {{kHp, "1,200"}, {kDef, "abc"}});
  const std::string rat_again = Mob("Rat", {{kLevel, "99"}});
  struct Case {
    const char* what;
    const char* file;
    std::string bytes;
    std::vector<std::string> expected;
  };
  // One damaged line can give several findings: Bat cut to 3 fields is reported in the table and
  // again at both list lines naming it, while a bad AGI is reported in the table alone. In the
  // DataTable case caveB is no longer listed, and its leftover picture and list give no finding.
  // In the NUL case the Wolf text behind the NUL is not reported, though the item case does report
  // Wolf.
  const Case cases[] = {
      {"a mob line without 19 fields, and the lists naming it",
       "MobTable.ini",
       CrLf({";name\trace", Mob("Rat"), "Bat\tR\tS"}),
       {"MobTable.ini:3: 3 fields, not 19: the mob's row reads \"Error\" | Bat\\tR\\tS",
        "dat/caveA.txt:2: its MobTable.ini line 3 has 3 fields, not 19: its row reads \"Error\" "
        "| Bat",
        "dat/caveB.txt:1: its MobTable.ini line 3 has 3 fields, not 19: its row reads \"Error\" "
        "| Bat"}},
      {"a number field with a trailing blank",
       "MobTable.ini",
       CrLf({";name\trace", Mob("Rat"), bad_agi}),
       {"MobTable.ini:3: field 12 (AGI) is no whole number: '7 ' is not a valid integer value; "
        "the mob list stops at this mob | " +
        Shown(bad_agi)}},
      {"two bad number fields, each named",
       "MobTable.ini",
       CrLf({";name\trace", Mob("Rat"), bad_two}),
       {"MobTable.ini:3: field 5 (level) is no whole number: 'x' is not a valid integer value; "
        "the mob list stops at this mob | " +
            Shown(bad_two),
        "MobTable.ini:3: field 15 (LUK) is no whole number: '' is not a valid integer value; "
        "the mob list stops at this mob | " +
            Shown(bad_two)}},
      {"fields only the column sorts convert",
       "MobTable.ini",
       CrLf({";name\trace", Mob("Rat"), bad_sorts}),
       {"MobTable.ini:3: sorting by \"HP\" stops: '1,200' is not a valid integer value | " +
            Shown(bad_sorts),
        "MobTable.ini:3: sorting by \"DEF\" stops: 'abc' is not a valid integer value | " +
            Shown(bad_sorts)}},
      {"a mob named twice: only the first line counts",
       "MobTable.ini",
       CrLf({";name\trace", Mob("Rat"), Mob("Bat"), rat_again}),
       {"MobTable.ini:4: the same mob as line 2: only that line counts | " + Shown(rat_again)}},
      {"item lines: a second line of a mob, a mob MobTable lacks, no TAB; comments and empty "
       "lines pass",
       "ItemTable.ini",
       CrLf({"Rat\tTail", "Bat\tWing", "Rat\tFang", "Wolf\tPelt", "no tab here", ";note", ""}),
       {"ItemTable.ini:3: the same mob as line 1: only that line counts | Rat\\tFang",
        "ItemTable.ini:4: \"Wolf\" is not in MobTable.ini: no mob row shows these drops | "
        "Wolf\\tPelt",
        "ItemTable.ini:5: no TAB after the mob's name: the line is never found | no tab here"}},
      {"map lines: a key again in other letters, no \"=\", no picture and no list",
       "DataTable.ini",
       CrLf({"caveA=North Cave", "CAVEA=Upper", "nokey", "caveC=Lost"}),
       {"DataTable.ini:2: the same key as line 1 (ASCII letter case aside): the map is listed "
        "under that line's name \"North Cave\" | CAVEA=Upper",
        "DataTable.ini:3: no \"=\": the map's key is empty, so it shows the name of the first line "
        "that starts with \"=\" and the files map/.bmp and dat/.txt | nokey",
        "DataTable.ini:4: no picture map/caveC.bmp: the map window shows "
        "\"マップ画像がありません\" | caveC=Lost",
        "DataTable.ini:4: no mob list dat/caveC.txt: the mob list shows "
        "\"マップ対応データがありません\" | caveC=Lost"}},
      {"a picture that does not decode",
       "map/caveB.bmp",
       std::string(kBrokenPicture),
       {"DataTable.ini:2: picture map/caveB.bmp does not decode as a bitmap: test: the map "
        "window reports \"ビットマップイメージが不正です\" | caveB=South Cave"}},
      {"list lines: empty, a trailing blank, a mob MobTable lacks",
       "dat/caveA.txt",
       CrLf({"Rat", "", "Rat ", "Ghost"}),
       {"dat/caveA.txt:2: empty line: the mob list skips it, but the map search by conditions "
        "stops at this map | ",
        "dat/caveA.txt:3: \"Rat \" is not in MobTable.ini: its row reads \"Error\" and the map "
        "search by conditions stops at this map (\"Rat\" without the blanks is) | Rat ",
        "dat/caveA.txt:4: \"Ghost\" is not in MobTable.ini: its row reads \"Error\" and the map "
        "search by conditions stops at this map | Ghost"}},
      {"a NUL ends the text",
       "ItemTable.ini",
       std::string("Rat\tTail\r\nBat\tWi\0ng\r\nWolf\tPelt\r\n", 28),
       {"ItemTable.ini:2: a NUL byte ends the text here: the rest of the file is ignored | "
        "Bat\\tWi"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder per case, so that no damage carries over to the next.
    TempDir dir;
    WriteCleanFolder(dir);
    dir.Write(c.file, c.bytes);
    const CheckReport report = CheckDataFolder(dir.Path(), FakePictureProblem);
    EXPECT_EQ(c.expected, ReportLines(report));
    // Status 1 stands for findings in a folder whose tables could be read; 2 is for a missing
    // folder or table.
    EXPECT_EQ(1, CheckExitStatus(report));
  }
}

// The fields the format page names as numbers: the mob's figures convert level, VIT, AGI, INT,
// DEX, LUK, ATK and its spread; the column sorts HP, Base, Job, DEF and MDEF. The race, size and
// element must be words of the vocabulary. No other field fails, whatever it holds.
TEST(DataCheck, OnlyTheNumberFieldsMustConvert) {
  // The 13 number fields. With the 3 word fields, 16 fields must give a finding when they hold
  // "x"; the rest must give none.
  const std::vector<std::size_t> numbers = {kLevel, kHp,  kBase, kJob,       kVit, kAgi, kInt,
                                            kDex,   kLuk, kAtk,  kAtkSpread, kDef, kMdef};
  for (std::size_t field = 0; field < kMobFieldCount; ++field) {
    SCOPED_TRACE(field);
    TempDir dir;
    WriteCleanFolder(dir);
    // Field 0 is the name: the lists must name it as it stands.
    const std::string name = field == kName ? "x" : "Bat";
    dir.Write("MobTable.ini", CrLf({Mob("Rat"), Mob(name, {{field, "x"}})}));
    // Bat's drops are left out: in the pass that renames the mob to "x" they would add a finding
    // for a mob not in MobTable.ini and spoil the count.
    dir.Write("ItemTable.ini", CrLf({"Rat\tTail"}));
    dir.Write("dat/caveA.txt", CrLf({"Rat", name}));
    dir.Write("dat/caveB.txt", CrLf({name}));
    const CheckReport report = CheckDataFolder(dir.Path(), FakePictureProblem);
    const bool number = std::find(numbers.begin(), numbers.end(), field) != numbers.end();
    const bool word = field == kRace || field == kSize || field == kElement;
    // An exact count, so it also shows that a bad number or word is not reported a second time at
    // the list lines that name the mob.
    EXPECT_EQ(number || word ? 1u : 0u, report.findings.size());
  }
}

// The race, size and element words in Japanese or English, as the map search reads them: an
// English word in any letter case, with blanks or hyphens, an element with or without its level.
TEST(DataCheck, NamesARaceSizeOrElementWordItDoesNotKnow) {
  struct Case {
    const char* race;
    const char* size;
    const char* element;
    std::vector<std::string> unknown;  // the report's words for each field it does not know
  };
  // Rows with no expected words must pass without a finding. The others show the limits: 人間 is
  // known but 人 is not, a level may follow the element but not precede it ("Water2" passes, "1水"
  // and "Lv1 Water" do not), and an empty field counts as an unknown word. The report numbers
  // fields from 1, so the race, right after the name, is field 2.
  const Case cases[] = {
      {"人間", "中", "水1", {}},
      {"竜族", "大", "死", {}},
      {"Demi-Human", "medium", "Water2", {}},
      {"demi human", "LARGE", "water 1", {}},
      {"Formless", "Small", "Undead4", {}},
      {"Beast",
       "Huge",
       "Lava1",
       {"field 2 (race) \"Beast\" is no race word", "field 3 (size) \"Huge\" is no size word",
        "field 4 (element) \"Lava1\" is no element word"}},
      {"人",
       "特大",
       "1水",
       {"field 2 (race) \"人\" is no race word", "field 3 (size) \"特大\" is no size word",
        "field 4 (element) \"1水\" is no element word"}},
      {"",
       "Small",
       "",
       {"field 2 (race) \"\" is no race word", "field 4 (element) \"\" is no element word"}},
      {"Dragons",
       "Medium",
       "Lv1 Water",
       {"field 2 (race) \"Dragons\" is no race word",
        "field 4 (element) \"Lv1 Water\" is no element word"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.race) + " / " + c.size + " / " + c.element);
    TempDir dir;
    WriteCleanFolder(dir);
    const std::string bat = Mob("Bat", {{kRace, c.race}, {kSize, c.size}, {kElement, c.element}});
    // Only this file needs converting, since the rest of the folder is ASCII, which is the same in
    // CP932. The expected text is built from the UTF-8 line, so the check must convert what it
    // quotes back to UTF-8.
    dir.Write("MobTable.ini", Utf8ToCp932(CrLf({Mob("Rat"), bat})));
    std::vector<std::string> expected;
    for (const std::string& words : c.unknown) {
      expected.push_back("MobTable.ini:2: " + words +
                         " the program knows: the map search by conditions matches it only with "
                         "the same word (docs/data-format.md lists the words) | " +
                         Shown(bat));
    }
    EXPECT_EQ(expected, ReportLines(CheckDataFolder(dir.Path(), FakePictureProblem)));
  }
}

// Takes one folder through three states: a table missing, a directory in the table's place, and no
// folder at all.
TEST(DataCheck, ExitStatusTwoWhenTheFolderOrATableCannotBeRead) {
  TempDir dir;
  WriteCleanFolder(dir);
  fs::remove(dir.Path() / "ItemTable.ini");
  const CheckReport missing_table = CheckDataFolder(dir.Path(), FakePictureProblem);
  // The finding concerns the whole file, so it has neither a line number nor a quoted line. It is
  // also the only one: the mobs left without drops are not reported.
  EXPECT_EQ(std::vector<std::string>{"ItemTable.ini: missing: the program says so at start and "
                                     "selects no map"},
            ReportLines(missing_table));
  EXPECT_EQ(2, CheckExitStatus(missing_table));

  // Works because the file was removed above; create_directory fails where a regular file has the
  // name.
  fs::create_directory(dir.Path() / "ItemTable.ini");  // a folder never counts as the file
  EXPECT_EQ(2, CheckExitStatus(CheckDataFolder(dir.Path(), FakePictureProblem)));

  // Nothing creates "none", so the path does not exist.
  const CheckReport no_folder = CheckDataFolder(dir.Path() / "none", FakePictureProblem);
  EXPECT_EQ(2, CheckExitStatus(no_folder));
  EXPECT_TRUE(FormatReport(no_folder).ends_with("cannot start on this folder as it stands\n"));
}

// Players save tables in either encoding: the same damage gives the same report lines, in UTF-8.
TEST(DataCheck, Utf8AndCp932TablesReportAlike) {
  const std::string mob = "ミルポム";
  // Indexed by the loop variable: 0 holds the CP932 run, 1 the UTF-8 run.
  std::vector<std::string> reports[2];
  const char* summaries[2] = {"MobTable.ini: 3 lines, CP932, CR LF",
                              "MobTable.ini: 3 lines, UTF-8, LF"};
  for (int utf8 = 0; utf8 < 2; ++utf8) {
    TempDir dir;
    WriteCleanFolder(dir);
    const auto encoded = [&](const std::string& text) { return utf8 ? text : Utf8ToCp932(text); };
    const std::string mob_line = Mob(mob, {{kDex, "二十"}});
    // The line ends differ too, CR LF in one run and LF in the other, so the equal findings also
    // show that line numbers do not depend on the kind of line end.
    dir.Write("MobTable.ini", utf8 ? Mob("Rat") + "\n" + Mob("Bat") + "\n" + mob_line + "\n"
                                   : Utf8ToCp932(CrLf({Mob("Rat"), Mob("Bat"), mob_line})));
    // The blank after the name makes the check look the name up again without it, so a Japanese
    // name passes through the hint as well.
    dir.Write("dat/caveA.txt", encoded(CrLf({"Rat", mob + " "})));
    const CheckReport report = CheckDataFolder(dir.Path(), FakePictureProblem);
    reports[utf8] = ReportLines(report);
    EXPECT_NE(std::string::npos, FormatReport(report).find(summaries[utf8]));
  }
  const std::string line = Shown(Mob(mob, {{kDex, "二十"}}));
  // The first run is compared with the literal text before the two runs are compared with each
  // other; equality alone would also accept two reports that are wrong in the same way.
  EXPECT_EQ((std::vector<std::string>{
                "MobTable.ini:3: field 14 (DEX) is no whole number: '二十' is not a valid integer "
                "value; the mob list stops at this mob | " +
                    line,
                "dat/caveA.txt:2: \"ミルポム \" is not in MobTable.ini: its row reads \"Error\" "
                "and the map search by conditions stops at this map (\"ミルポム\" without the "
                "blanks is) | ミルポム "}),
            reports[0]);
  EXPECT_EQ(reports[0], reports[1]);
}

// A program folder without tables starts on the sample beside it: the check reads the same
// folder, and the sample players start from is clean data.
TEST(DataCheck, TheBundledSampleReportsNothing) {
  TempDir dir;
  // Copied into a subfolder so that the outer folder has no tables of its own, the condition under
  // which DataFolderOf must choose "sample".
  fs::copy(TARNWICK_SAMPLE_DATA, dir.Path() / "sample", fs::copy_options::recursive);
  const fs::path folder = DataFolderOf(dir.Path());
  EXPECT_EQ(dir.Path() / "sample", folder);
  const CheckReport report = CheckDataFolder(folder, FakePictureProblem);
  // Covers the tables, the lists and the presence of the pictures; FakePictureProblem does not
  // decode what the pictures hold.
  EXPECT_EQ(std::vector<std::string>{}, ReportLines(report));
  EXPECT_EQ(0, CheckExitStatus(report));
}

// The end-to-end tests' data, the sample with its four faults (make_sample --with-faults): the
// check names exactly those (a map without a picture, one without a list, and the blank line and
// the "Error" row of one list).
TEST(DataCheck, TheFaultsSampleReportsItsFourFaults) {
  // Reads the folder in place. The line numbers expected below are positions in that data, so
  // adding or removing a line above a fault there means changing them here.
  const CheckReport report = CheckDataFolder(TARNWICK_FAULTS_DATA, FakePictureProblem);
  EXPECT_EQ((std::vector<std::string>{
                "DataTable.ini:10: no picture map/bandit_camp.bmp: the map window shows "
                "\"マップ画像がありません\" | bandit_camp=山賊のねぐら",
                "DataTable.ini:12: no mob list dat/old_harbor.txt: the mob list shows "
                "\"マップ対応データがありません\" | old_harbor=旧港 沈没船",
                "dat/hollow_crypt.txt:4: empty line: the mob list skips it, but the map search by "
                "conditions stops at this map | ",
                "dat/hollow_crypt.txt:6: \"ナゾノカゲ\" is not in MobTable.ini: its row reads "
                "\"Error\" and the map search by conditions stops at this map | ナゾノカゲ"}),
            ReportLines(report));
  EXPECT_EQ(1, CheckExitStatus(report));
}

// The three counts are CR LF, LF and CR, in that order. A single kind is named without its count;
// a mix lists the kinds with their counts and leaves out those at zero, so {3, 1, 0} does not
// mention CR.
TEST(DescribeLineEnds, NamesTheKindOrTheMix) {
  EXPECT_EQ("no line end", DescribeLineEnds({}));
  EXPECT_EQ("CR LF", DescribeLineEnds({3, 0, 0}));
  EXPECT_EQ("CR", DescribeLineEnds({0, 0, 2}));
  EXPECT_EQ("mixed: 3 CR LF, 1 LF", DescribeLineEnds({3, 1, 0}));
}

}  // namespace
