/*
 * Checks the lookup of a table line by the name before a TAB, and the splitting of a line into
 * fields. The indexed lookup is held against a plain scan, on chosen lines and on generated ones,
 * so both must agree on which line wins. A name that is not found gives an empty line.
 */
#include <gtest/gtest.h>

#include <random>

#include "data/Table.h"
#include "reference/ScanReference.h"

TEST(FindTableLine, MatchesNameAndTabByteForByte) {
  const Table table({
      "Rat2\t1",
      "Rat\t1",
      "Rat\t2",        // a second line for Rat: the first wins
      "Bat",           // no TAB: never found
      "\tempty name",  // the empty name finds the first line that starts with a TAB
      "\x83\x5C\tso",  // ソ: its second byte is '\'
      "A\tB\tC",
  });
  struct Case {
    const char* what;
    std::string_view name;
    std::string_view line;
  };
  const Case cases[] = {
      {"whole name", "Rat", "Rat\t1"},           {"other case", "rat", ""},
      {"prefix of a longer name", "Ra", ""},     {"line without TAB", "Bat", ""},
      {"empty name", "", "\tempty name"},        {"0x5C trail byte", "\x83\x5C", "\x83\x5C\tso"},
      {"name holding a TAB", "A\tB", "A\tB\tC"}, {"trailing blank", "Rat ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.line, FindTableLine(table, c.name));
    EXPECT_EQ(c.line, FindTableLineByScan(table.Lines(), c.name));
  }
}

TEST(FindTableLine, OnlyLineWithoutTabIsNotFound) {
  EXPECT_EQ("", FindTableLine(Table({"Rat"}), "Rat"));
}

TEST(FindTableLine, IndexAnswersAsTheScanOnGeneratedTables) {
  std::mt19937 rnd(7);
  // Four letters and at most 5 bytes a line make repeated names, empty names and names holding a
  // TAB likely, and the fixed seed repeats the same tables in each run.
  const std::string alphabet("ab\t\x83");
  for (int round = 0; round < 50; ++round) {
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i) {
      std::string line;
      for (int k = static_cast<int>(rnd() % 6); k > 0; --k)
        line += alphabet[rnd() % alphabet.size()];
      lines.push_back(line);
    }
    Table table(lines);
    Table copy = table;  // copies rebuild their index
    for (const std::string& probe : lines) {
      // Tries each prefix, from the empty name to the whole line, so names that end before, at and
      // after a TAB are all asked for.
      for (std::size_t cut = 0; cut <= probe.size(); ++cut) {
        const std::string name = probe.substr(0, cut);
        ASSERT_EQ(FindTableLineByScan(lines, name), FindTableLine(table, name)) << name;
        ASSERT_EQ(FindTableLineByScan(lines, name), FindTableLine(copy, name)) << name;
      }
    }
  }
}

TEST(SplitTabs, FieldCounts) {
  using Fields = std::vector<std::string_view>;
  // An empty line has no fields, not one empty field; otherwise n TABs give n + 1 fields.
  EXPECT_EQ(Fields{}, SplitTabs(""));
  EXPECT_EQ((Fields{"", ""}), SplitTabs("\t"));
  EXPECT_EQ((Fields{"a", "", "b"}), SplitTabs("a\t\tb"));
  EXPECT_EQ((Fields{"a"}), SplitTabs("a"));
  EXPECT_EQ((Fields{"", "a", ""}), SplitTabs("\ta\t"));
}
