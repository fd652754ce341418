#include <gtest/gtest.h>

#include <random>

#include "data/Failure.h"
#include "data/Tables.h"
#include "data/TextFile.h"
#include "reference/ScanReference.h"
#include "support/RefusingFiles.h"
#include "support/TempDir.h"

namespace {
// clang-format off
const std::string kMapError = "\x83\x7d\x83\x62\x83\x76\x83\x65\x81\x5b\x83\x75\x83\x8b\x83\x47\x83\x89\x81\x5b";  // マップテーブルエラー
const std::string kMobError = "Mob\x83\x65\x81\x5b\x83\x75\x83\x8b\x83\x47\x83\x89\x81\x5b";  // Mobテーブルエラー
const std::string kItemError = "\x83\x41\x83\x43\x83\x65\x83\x80\x83\x65\x81\x5b\x83\x75\x83\x8b\x83\x47\x83\x89\x81\x5b";  // アイテムテーブルエラー
// clang-format on

struct Loaded {
  Tables tables;
  std::vector<std::string> names;
  LoadOutcome outcome;
};

void Load(const TempDir& dir, Loaded& out) {
  out.outcome = LoadTables(dir.Path(), out.tables, out.names);
}

void WriteAll(const TempDir& dir) {
  dir.Write("DataTable.ini", "caveA=North Cave\r\n\r\ncaveB=South Cave\r\n");
  dir.Write("MobTable.ini", ";comment\r\n\r\nRat\t1\r\n ;kept\r\n");
  dir.Write("ItemTable.ini", ";c\tx\r\n\r\nRat\tCheese\r\n");
}
}  // namespace

TEST(LoadTables, CleansEachTableItsOwnWay) {
  TempDir dir;
  WriteAll(dir);
  Loaded l;
  Load(dir, l);
  EXPECT_TRUE(l.outcome.all_loaded);
  EXPECT_EQ("", l.outcome.message);
  EXPECT_EQ((std::vector<std::string>{"caveA=North Cave", "caveB=South Cave"}),
            l.tables.map.Lines());
  EXPECT_EQ((std::vector<std::string>{"North Cave", "South Cave"}), l.names);
  EXPECT_EQ((std::vector<std::string>{"Rat\t1", " ;kept"}), l.tables.mob.Lines());
  EXPECT_EQ((std::vector<std::string>{";c\tx", "", "Rat\tCheese"}), l.tables.item.Lines());
  EXPECT_EQ(";c\tx", FindTableLine(l.tables.item, ";c"));
}

TEST(LoadTables, MissingFileStopsWithItsMessage) {
  struct Case {
    const char* missing;
    std::string message;
    std::size_t maps, mobs, items;
  };
  const Case cases[] = {
      {"DataTable.ini", kMapError, 0, 0, 0},
      {"MobTable.ini", kMobError, 2, 0, 0},
      {"ItemTable.ini", kItemError, 2, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    for (const bool as_folder : {false, true}) {
      TempDir dir;
      WriteAll(dir);
      std::filesystem::remove(dir.Path() / c.missing);
      if (as_folder) std::filesystem::create_directory(dir.Path() / c.missing);
      Loaded l;
      Load(dir, l);
      EXPECT_FALSE(l.outcome.all_loaded);
      EXPECT_EQ(c.message, l.outcome.message);
      EXPECT_EQ(c.maps, l.tables.map.Size());
      EXPECT_EQ(c.maps, l.names.size());
      EXPECT_EQ(c.mobs, l.tables.mob.Size());
      EXPECT_EQ(c.items, l.tables.item.Size());
    }
  }
}

TEST(LoadTables, UnreadableFileThrowsAndKeepsEarlierTables) {
  TempDir dir;
  WriteAll(dir);
  const RefusingFiles files(
      [](const std::filesystem::path& p) { return p.filename() == "MobTable.ini"; });
  Loaded l;
  EXPECT_THROW(l.outcome = LoadTables(dir.Path(), l.tables, l.names, files), Failure);
  EXPECT_EQ(2u, l.tables.map.Size());
  EXPECT_EQ(0u, l.tables.mob.Size());
  EXPECT_EQ(0u, l.tables.item.Size());
}

TEST(LoadTables, FindsTableFileInOtherCase) {
  TempDir dir;
  WriteAll(dir);
  std::filesystem::rename(dir.Path() / "MobTable.ini", dir.Path() / "mobtable.INI");
  Loaded l;
  Load(dir, l);
  EXPECT_TRUE(l.outcome.all_loaded);
}

TEST(MapDisplayNames, KeyRules) {
  const Table maps({
      "cellar=Cave=Lower",  // the name runs to the end, further "=" included
      "noequals",           // empty key: the name of the first line that starts with "="
      "=Nameless", "caveA=A",
      "CAVEA=B",   // same key in other case: reads A
      " caveC=C",  // the blank stays in the key
  });
  EXPECT_EQ((std::vector<std::string>{"Cave=Lower", "Nameless", "Nameless", "A", "A", "C"}),
            MapDisplayNames(maps));
  EXPECT_EQ("CAVEA", MapKey(maps[4]));
  EXPECT_EQ(" caveC", MapKey(maps[5]));
  EXPECT_EQ("", MapKey(maps[1]));
  EXPECT_EQ((std::vector<std::string>{""}), MapDisplayNames(Table({"noequals"})));
}

TEST(MapDisplayNames, DoubleByteKeysAreNotFolded) {
  const std::vector<std::string> lines = {
      "\x83\x41"
      "1=first",  // ア1
      "\x83\x61"
      "1=second",  // ヂ1: its second byte is 'a', yet it is another key
      "\x83\x41"
      "A=third",  // アA
      "\x83\x41"
      "a=fourth",  // アa: アA in another case
  };
  const std::vector<std::string> expected = {"first", "second", "third", "third"};
  EXPECT_EQ(expected, MapDisplayNames(Table(lines)));
  EXPECT_EQ(expected, MapDisplayNamesByScan(lines));
}

TEST(MapDisplayNames, IndexAnswersAsTheScan) {
  std::mt19937 rnd(11);
  const std::string alphabet("aAbB=\x83");
  for (int round = 0; round < 200; ++round) {
    std::vector<std::string> lines;
    for (int i = 0; i < 12; ++i) {
      std::string line;
      for (int k = 1 + static_cast<int>(rnd() % 5); k > 0; --k)
        line += alphabet[rnd() % alphabet.size()];
      lines.push_back(line);
    }
    ASSERT_EQ(MapDisplayNamesByScan(lines), MapDisplayNames(Table(lines)));
  }
}

TEST(MapDisplayNames, ManyLinesStayFast) {
  // 100,000 lines with distinct keys: a quadratic lookup would take minutes here.
  std::vector<std::string> lines;
  for (int i = 0; i < 100000; ++i)
    lines.push_back("map" + std::to_string(i) + "=Map");
  EXPECT_EQ(100000u, MapDisplayNames(Table(lines)).size());
}

// The sample is read only while the program folder holds none of the three tables, in any case;
// a folder with any table of its own is read as it is, missing tables and all.
TEST(DataFolderOf, SampleOnlyWhereTheProgramFolderHoldsNoTable) {
  struct Case {
    const char* what;
    std::vector<const char*> files;  // relative to the program folder
    const char* expected;            // "" for the program folder itself
  };
  const Case cases[] = {
      {"nothing but the sample", {"sample/DataTable.ini", "sample/map/a.bmp"}, "sample"},
      {"one table of the player's", {"ItemTable.ini", "sample/DataTable.ini"}, ""},
      {"a table in lower case", {"datatable.ini", "sample/DataTable.ini"}, ""},
      {"a table in capitals", {"MOBTABLE.INI", "sample/DataTable.ini"}, ""},
      {"pictures and lists only: still no table",
       {"map/a.bmp", "dat/a.txt", "sample/MobTable.ini"},
       "sample"},
      {"a sample folder in capitals", {"SAMPLE/ItemTable.ini"}, "SAMPLE"},
      {"a sample without tables", {"sample/notes.txt"}, ""},
      {"no sample at all", {"notes.txt"}, ""},
      {"a folder named like a table is no table",
       {"DataTable.ini/x", "sample/DataTable.ini"},
       "sample"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    for (const char* file : c.files)
      dir.Write(file, "a=b\r\n");
    EXPECT_EQ(dir.Path() / c.expected / "", DataFolderOf(dir.Path()) / "");
  }
}

// Tables saved as UTF-8, with or without a byte-order mark, are read into the program's CP932:
// the first map's key is whole, names and cards are found as in a CP932 table.
TEST(LoadTables, Utf8TablesAreReadAsCp932) {
  TempDir dir;
  dir.Write("DataTable.ini",
            "\xEF\xBB\xBF"
            "caveA=北の洞窟\r\ncaveB=南の洞窟\r\n");
  dir.Write("MobTable.ini", "; コメント\r\nポリン\t植物\r\n");
  dir.Write("ItemTable.ini", "ポリン\tゼロピー\tポリンカード\r\n");
  Loaded l;
  Load(dir, l);
  ASSERT_TRUE(l.outcome.all_loaded);
  const std::string north = "\x96\x6B\x82\xCC\x93\xB4\x8C\x41";  // 北の洞窟
  EXPECT_EQ("caveA=" + north, l.tables.map[0]);
  EXPECT_EQ("caveA", MapKey(l.tables.map[0]));
  EXPECT_EQ(north, l.names[0]);
  const std::string poring = "\x83\x7C\x83\x8A\x83\x93";                          // ポリン
  EXPECT_EQ(poring + "\t\x90\x41\x95\xA8", FindTableLine(l.tables.mob, poring));  // 植物
  EXPECT_EQ(1u, l.tables.mob.Size()) << "the comment line is gone";
  EXPECT_EQ(poring + "\t\x83\x5B\x83\x8D\x83\x73\x81\x5B\t" + poring + "\x83\x4A\x81\x5B\x83\x68",
            FindTableLine(l.tables.item, poring));  // ゼロピー, ポリンカード
}
