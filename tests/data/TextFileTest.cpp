#include <gtest/gtest.h>

#include "data/Failure.h"
#include "data/Lines.h"
#include "data/TextFile.h"
#include "reference/ScanReference.h"
#include "support/RefusingFiles.h"
#include "support/TempDir.h"
#include "system/BulkMemory.h"

using Lines = std::vector<std::string>;

TEST(SplitLines, LineEndsAndNul) {
  struct Case {
    const char* what;
    std::string_view bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"empty text", "", {}},
      {"last line without end", "a\r\nb", {"a", "b"}},
      {"final CR LF adds no line", "a\r\nb\r\n", {"a", "b"}},
      {"CR LF CR LF gives one empty line", "a\r\n\r\nb", {"a", "", "b"}},
      {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"lone CR and LF", "a\rb\nc", {"a", "b", "c"}},
      {"only a line end", "\r\n", {""}},
      {"NUL drops the rest", std::string_view("a\r\nb\0c\r\nd", 10), {"a", "b"}},
      {"BOM stays in the first line", "\xEF\xBB\xBFkey=1", {"\xEF\xBB\xBFkey=1"}},
      {"duplicates stay", "x\nx", {"x", "x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.lines, SplitLines(c.bytes));
  }
}

// The line ends are found a block of bytes at a time: an end, a CR LF split across two blocks or
// a NUL must be seen at every place in a block, in a text of every length around the block sizes.
TEST(SplitLines, EveryEndAtEveryPlaceInALongLine) {
  for (std::size_t place = 0; place < 40; ++place) {
    for (const std::string_view end : {std::string_view("\r"), std::string_view("\n"),
                                       std::string_view("\r\n"), std::string_view("\0", 1)}) {
      for (std::size_t tail = 0; tail < 20; ++tail) {
        const std::string first(place, 'a');
        const std::string second(tail, 'b');
        std::string bytes = first;
        bytes.append(end);
        bytes += second;
        Lines expected{first};
        if (end[0] != '\0' && !second.empty()) expected.push_back(second);
        if (end[0] == '\0' && first.empty()) expected.clear();
        ASSERT_EQ(expected, SplitLines(bytes)) << place << " " << tail << " " << int(end[0]);
      }
    }
  }
}

// A table file larger than a block of mapped room, read whole and split as a small one is.
TEST(ReadFileBlock, LargeFileReadWholeAndSplit) {
  TempDir dir;
  std::string bytes;
  Lines expected;
  for (int i = 0; i < 20000; ++i) {
    expected.push_back("name" + std::to_string(i) + "\t" +
                       std::string(static_cast<std::size_t>(i % 50), 'x'));
    bytes += expected.back() + "\r\n";
  }
  const std::filesystem::path path = dir.Write("big.ini", bytes);
  const ByteBlock block = ReadFileBlock(path);
  EXPECT_EQ(bytes, block.View());
  EXPECT_EQ(expected, SplitLines(block.View()));
}

TEST(ReadFileBytes, ReadsBytesExactly) {
  TempDir dir;
  const std::string bytes("\x83\x7C\r\n\0\xFF", 6);
  EXPECT_EQ(bytes, ReadFileBytes(dir.Write("f.txt", bytes)));
}

TEST(ReadFileBytes, UnreadableFileNamesItsPath) {
  TempDir dir;
  const auto folder = dir.Path() / "list.txt";
  std::filesystem::create_directory(folder);
  try {
    ReadFileBytes(folder);
    FAIL() << "a folder read as a file";
  } catch (const Failure& f) {
    // ファイル <path> は開けません
    EXPECT_EQ("\x83\x74\x83\x40\x83\x43\x83\x8B " + folder.string() +
                  " \x82\xCD\x8A\x4A\x82\xAF\x82\xDC\x82\xB9\x82\xF1",
              std::string(f.what()));
  }
}

TEST(ReadFileBlock, AFileTheOpenerRefusesActsLikeALockedFile) {
  TempDir dir;
  const auto path = dir.Write("f.txt", "x");
  const RefusingFiles locked([&](const std::filesystem::path& p) { return p == path; });
  EXPECT_THROW(ReadFileBlock(path, false, locked), Failure);
  EXPECT_EQ("x", ReadFileBlock(path).View());
}

// Every way a file is read gives the same CP932 text: a UTF-8 file converted, a CP932 file as
// it is.
TEST(ReadFile, Utf8FilesAreReadAsCp932) {
  TempDir dir;
  const std::string cp932 = "\x83\x7C\x83\x8A\x83\x93\r\n";  // ポリン
  dir.Write("utf8.txt", "ポリン\r\n");
  dir.Write("bom.txt",
            "\xEF\xBB\xBF"
            "ポリン\r\n");
  dir.Write("cp932.txt", cp932);
  ByteBlock buffer;
  const os::Folder folder(dir.Path());
  ASSERT_TRUE(folder.IsOpen());
  for (const char* name : {"utf8.txt", "bom.txt", "cp932.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(cp932, ReadFileBlock(dir.Path() / name).View());
    EXPECT_EQ(std::vector<std::string>{"\x83\x7C\x83\x8A\x83\x93"}, ReadLines(dir.Path() / name));
    EXPECT_EQ(cp932, ReadFileAt(folder, name, dir.Path(), false, buffer));
  }
}
