#include <gtest/gtest.h>

#include "data/DataFiles.h"
#include "support/TempDir.h"

TEST(FindDataFile, ExactThenSingleCaseInsensitiveMatch) {
  TempDir dir;
  dir.Write("map/Cave.bmp", "x");
  dir.Write("DAT/prt.TXT", "x");
  dir.Write("dat2/a.txt", "x");
  dir.Write("dat2/A.txt", "x");
  std::filesystem::create_directories(dir.Path() / "map" / "folder.bmp");
  // マップ: a CP932 key finds its UTF-8 file name.
  dir.Write("map/\xE3\x83\x9E\xE3\x83\x83\xE3\x83\x97.bmp", "x");

  EXPECT_EQ(dir.Path() / "map" / "Cave.bmp", FindDataFile(dir.Path(), "map", "Cave.bmp"));
  EXPECT_EQ(dir.Path() / "map" / "Cave.bmp", FindDataFile(dir.Path(), "MAP", "cave.BMP"));
  EXPECT_EQ(dir.Path() / "DAT" / "prt.TXT", FindDataFile(dir.Path(), "dat", "prt.txt"));
  EXPECT_EQ(dir.Path() / "dat2" / "a.txt", FindDataFile(dir.Path(), "dat2", "a.txt"));
  EXPECT_FALSE(FindDataFile(dir.Path(), "dat2", "A.TXT")) << "two entries match ignoring case";
  EXPECT_FALSE(FindDataFile(dir.Path(), "map", "folder.bmp")) << "a folder is no file";
  EXPECT_FALSE(FindDataFile(dir.Path(), "map", "none.bmp"));
  EXPECT_FALSE(FindDataFile(dir.Path(), "map", "../map/Cave.bmp"));
  EXPECT_TRUE(FindDataFile(dir.Path(), "map", "\x83\x7d\x83\x62\x83\x76.bmp"));
  EXPECT_FALSE(FindDataFile(dir.Path() / "missing", "map", "Cave.bmp"));
}
