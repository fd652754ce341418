#include <gtest/gtest.h>

#include <functional>

#include "data/DataFiles.h"
#include "support/TempDir.h"

namespace {
using Finder = std::function<std::optional<std::filesystem::path>(
    const std::filesystem::path&, std::string_view, std::string_view)>;

// FindDataFile, and the index that lists each folder once, which must answer alike: each asked
// afresh, since an index holds while the folders stay as they are.
const std::pair<const char*, Finder> kFinders[] = {
    {"FindDataFile", FindDataFile},
    {"DataFileIndex", [](const std::filesystem::path& folder, std::string_view sub,
                         std::string_view name) { return DataFileIndex(folder).Find(sub, name); }},
};
}  // namespace

TEST(FindDataFile, ExactThenCaseInsensitiveMatch) {
  for (const auto& [finder, find] : kFinders) {
    SCOPED_TRACE(finder);
    TempDir dir;
    dir.Write("map/Cave.bmp", "x");
    dir.Write("DAT/prt.TXT", "x");
    dir.Write("dat2/a.txt", "x");
    std::filesystem::create_directories(dir.Path() / "map" / "folder.bmp");
    // マップ: a CP932 key finds its UTF-8 file name.
    dir.Write("map/\xE3\x83\x9E\xE3\x83\x83\xE3\x83\x97.bmp", "x");

    EXPECT_EQ(dir.Path() / "map" / "Cave.bmp", find(dir.Path(), "map", "Cave.bmp"));
    // Found ignoring case, named as stored (a Windows file system finds "MAP/cave.BMP" itself).
    EXPECT_EQ(dir.Path() / "map" / "Cave.bmp", find(dir.Path(), "MAP", "cave.BMP"));
    EXPECT_EQ(dir.Path() / "DAT" / "prt.TXT", find(dir.Path(), "dat", "prt.txt"));
    EXPECT_EQ(dir.Path() / "dat2" / "a.txt", find(dir.Path(), "dat2", "a.txt"));
    EXPECT_EQ(dir.Path() / "dat2" / "a.txt", find(dir.Path(), "dat2", "A.TXT"));
    EXPECT_FALSE(find(dir.Path(), "map", "folder.bmp")) << "a folder is no file";
    EXPECT_FALSE(find(dir.Path(), "map", "none.bmp"));
    EXPECT_FALSE(find(dir.Path(), "map", "../map/Cave.bmp"));
    EXPECT_EQ(dir.Path() / u8"map" / u8"マップ.bmp",
              find(dir.Path(), "map", "\x83\x7d\x83\x62\x83\x76.bmp"));
    EXPECT_FALSE(find(dir.Path() / "missing", "map", "Cave.bmp"));
  }
}

TEST(FindDataFile, SeveralCaseMatchesGiveTheFirstInByteOrder) {
#ifdef _WIN32
  GTEST_SKIP() << "a Windows folder holds one entry per name ignoring case";
#endif
  for (const auto& [finder, find] : kFinders) {
    SCOPED_TRACE(finder);
    TempDir dir;
    dir.Write("dat2/a.txt", "x");
    dir.Write("dat2/A.txt", "x");
    dir.Write("dat/Prontera.txt", "mixed");
    dir.Write("dat/PRONTERA.txt", "upper");
    dir.Write("dat/prontera.TXT", "lower");
    dir.Write("ITEMTABLE.INI", "x");
    dir.Write("itemtable.ini", "x");
    // A folder that sorts first is passed over for the file.
    std::filesystem::create_directories(dir.Path() / "MOBTABLE.INI");
    dir.Write("mobtable.ini", "x");

    EXPECT_EQ(dir.Path() / "dat" / "PRONTERA.txt", find(dir.Path(), "dat", "prontera.txt"));
    EXPECT_EQ(dir.Path() / "dat" / "Prontera.txt", find(dir.Path(), "dat", "Prontera.txt"))
        << "the exact name first";
    EXPECT_EQ(dir.Path() / "ITEMTABLE.INI", find(dir.Path(), "", "ItemTable.ini"));
    EXPECT_EQ(dir.Path() / "mobtable.ini", find(dir.Path(), "", "MobTable.ini"));
    // Two entries match ignoring case: the first in byte order ("A" is 0x41, "a" 0x61).
    EXPECT_EQ(dir.Path() / "dat2" / "A.txt", find(dir.Path(), "dat2", "A.TXT"));
  }
}

// A key's file under its UTF-8 name, or, copied from Windows with its name as stored, under the
// key's CP932 bytes; the UTF-8 name wins where both are there.
TEST(FindDataFile, Cp932NamedFilesAreFoundToo) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows keeps names as UTF-16: no name is CP932 bytes there";
#endif
  for (const auto& [finder, find] : kFinders) {
    SCOPED_TRACE(finder);
    const std::string key = "\x83\x7C\x83\x8A\x83\x93";  // ポリン
    TempDir dir;
    dir.Write(std::filesystem::path("dat") / (key + ".txt"), "raw");
    std::optional<std::filesystem::path> found = find(dir.Path(), "dat", key + ".txt");
    ASSERT_TRUE(found);
    EXPECT_EQ(dir.Path() / "dat" / (key + ".txt"), *found);

    dir.Write(std::filesystem::path("dat") / "ポリン.txt", "utf-8");
    found = find(dir.Path(), "dat", key + ".txt");
    ASSERT_TRUE(found);
    EXPECT_EQ(dir.Path() / "dat" / "ポリン.txt", *found);
    EXPECT_FALSE(find(dir.Path(), "dat", "\x83\x7C\x83\x8A.txt"));  // ポリ: no such file
  }
}
