/*
 * Checks how the map lists of a data folder are found, named and read. Every test builds its own
 * temporary folder; names are compared as CP932 bytes, while paths are compared as the file system
 * holds them. A scan hands the lines of a list to a first callback, and when that returns true it
 * hands the list's key to a second one.
 */
#include <gtest/gtest.h>

#include "data/Failure.h"
#include "reference/ScanReference.h"
#include "search/MapLists.h"
#include "support/TempDir.h"

namespace {
std::vector<std::string> NamesOf(const std::vector<MapListFile>& files) {
  std::vector<std::string> names;
  for (const MapListFile& file : files)
    names.push_back(file.name);
  return names;
}
}  // namespace

TEST(MapListFiles, TxtEntriesOfTheDatFolderInFoldedNameOrder) {
  TempDir dir;
  dir.Write("DAT/ein_dun01.txt", "");
  dir.Write("DAT/einbech.txt", "");
  dir.Write("DAT/Foo.TXT", "");
  dir.Write("DAT/a.b.txt", "");
  dir.Write("DAT/readme.md", "");
  dir.Write("DAT/notes.txt.bak", "");
  dir.Write("DAT/\xE3\x83\x97.txt", "");  // プ, stored as UTF-8
  // A folder named like a list is listed too: the name alone decides, and opening it fails only
  // later, in a scan.
  std::filesystem::create_directories(dir.Path() / "DAT" / "sub.txt");

  const std::vector<MapListFile> files = MapListFiles(dir.Path());
  // "_" (0x5F) sorts after the capitals that a-z fold to, whatever the file system's order.
  const std::vector<std::string> expected = {"a.b.txt", "einbech.txt", "ein_dun01.txt", "Foo.TXT",
                                             "sub.txt", "\x83\x76.txt"};  // プ as CP932
  EXPECT_EQ(expected, NamesOf(files));
  // Stops here on a wrong count, since indexes 4 and 5 are read next.
  ASSERT_EQ(expected.size(), files.size());
  EXPECT_EQ(dir.Path() / "DAT" / "sub.txt", files[4].path);
  EXPECT_EQ(dir.Path() / u8"DAT" / u8"プ.txt", files[5].path);
}

TEST(MapListFiles, NoDatFolderGivesNothing) {
  TempDir dir;
  dir.Write("map/a.txt", "");
  // A plain file takes the folder's name, and the list under map/ must not be found instead.
  dir.Write("dat", "");
  EXPECT_TRUE(MapListFiles(dir.Path()).empty());
}

TEST(MapListKey, DropsEverythingFromTheLastDot) {
  EXPECT_EQ("a.b", MapListKey("a.b.txt"));
  EXPECT_EQ("Foo", MapListKey("Foo.TXT"));
  EXPECT_EQ("", MapListKey(".txt"));
  EXPECT_EQ("noext", MapListKey("noext"));
}

TEST(ScanMapListFiles, ReadsEachListOnceAndStopsAtAnUnreadableEntry) {
  TempDir dir;
  dir.Write("dat/a.txt", "x\r\ny\r\n");
  dir.Write("dat/b.txt", "z");
  // c.txt comes between b.txt and d.txt, so d.txt must stay unread after the failure.
  std::filesystem::create_directories(dir.Path() / "dat" / "c.txt");
  dir.Write("dat/d.txt", "x");

  std::vector<std::vector<std::string>> seen;
  std::vector<std::string> found;
  try {
    ScanMapListFiles(
        dir.Path(),
        [&](const std::vector<std::string>& lines) {
          seen.push_back(lines);
          // Only a.txt has two lines, so only its key is reported.
          return lines.size() == 2;
        },
        [&](std::string_view key) { found.emplace_back(key); });
    FAIL() << "the folder c.txt must fail like an unreadable file";
  } catch (const Failure& failure) {
    // ファイル <path> は開けません
    const std::string expected = "\x83\x74\x83\x40\x83\x43\x83\x8B " +
                                 (dir.Path() / "dat" / "c.txt").string() +
                                 " \x82\xCD\x8A\x4A\x82\xAF\x82\xDC\x82\xB9\x82\xF1";
    EXPECT_EQ(expected, failure.what());
  }
  const std::vector<std::vector<std::string>> expected_seen = {{"x", "y"}, {"z"}};
  EXPECT_EQ(expected_seen, seen);
  EXPECT_EQ(std::vector<std::string>{"a"}, found);
}
