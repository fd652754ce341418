#include <gtest/gtest.h>

#include "data/Failure.h"
#include "data/TextFile.h"
#include "support/TempDir.h"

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

TEST(ReadFileBytes, OpenFailureSeamActsLikeALockedFile) {
  TempDir dir;
  const auto path = dir.Write("f.txt", "x");
  SetOpenFailureForTests([&](const std::filesystem::path& p) { return p == path; });
  EXPECT_THROW(ReadFileBytes(path), Failure);
  SetOpenFailureForTests({});
  EXPECT_EQ("x", ReadFileBytes(path));
}
