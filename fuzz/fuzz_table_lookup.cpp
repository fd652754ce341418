// FindTableLine's index against a straight scan, and SplitTabs against the field rule.
//
// Input: a table file's bytes, then names to look up, separated by 0xFF. Every line's first
// field, and that field cut short or made longer, is looked up as well.

#include "FuzzSupport.h"
#include "data/Lines.h"
#include "data/Table.h"
#include "reference/ScanReference.h"

namespace {
void CheckLookup(const Table& table, const std::vector<std::string>& lines, std::string_view name) {
  const long long expected = fuzz::ReferenceFind(lines, name);
  FUZZ_CHECK(table.FindLine(name) == expected);
  const std::string_view found = FindTableLine(table, name);
  if (expected < 0) {
    FUZZ_CHECK(found.empty());
  } else {
    // The very line, not an equal one elsewhere.
    FUZZ_CHECK(found.data() == table[static_cast<std::size_t>(expected)].data());
    FUZZ_CHECK(found.size() == lines[static_cast<std::size_t>(expected)].size());
  }
  FUZZ_CHECK(FindTableLineByScan(lines, name) == found);
}

void CheckFields(std::string_view text) {
  const std::vector<std::string_view> fields = SplitTabs(text);
  const std::vector<std::string> expected = fuzz::ReferenceFields(text);
  FUZZ_CHECK(fields.size() == expected.size());
  for (std::size_t i = 0; i < fields.size(); ++i)
    FUZZ_CHECK(fields[i] == expected[i]);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> pieces = fuzz::Pieces(data, size, 8);
  const std::vector<std::string> lines = SplitLines(pieces[0]);
  const Table table(lines);
  FUZZ_CHECK(table.Lines() == lines);

  std::vector<std::string> names(pieces.begin() + 1, pieces.end());
  for (std::size_t i = 0; i < lines.size() && i < 8; ++i) {
    const std::string_view line = lines[i];
    const std::string_view first = line.substr(0, line.find('\t'));
    names.emplace_back(first);
    if (!first.empty()) names.emplace_back(first.substr(0, first.size() - 1));
    names.push_back(std::string(first) + "\t");  // a name that itself holds a TAB
    names.push_back(std::string(line));
    CheckFields(line);
  }
  names.emplace_back();
  for (const std::string& name : names)
    CheckLookup(table, lines, name);
  CheckFields(pieces[0]);

  // Copies and moves build their own index over their own lines.
  Table copy = table;
  Table moved = std::move(copy);
  copy = moved;
  for (std::size_t i = 0; i < names.size() && i < 8; ++i) {
    CheckLookup(moved, lines, names[i]);
    CheckLookup(copy, lines, names[i]);
  }
  return 0;
}
