// The map search by mob or item name, one map: MapMatchesNames (and the gate) against the rules
// written out with a straight ItemTable scan.
//
// Input: a byte of ticks, then ItemTable's bytes, the map's mob list, the typed mob name and the
// typed item name, separated by 0xFF.

#include "FuzzSupport.h"
#include "data/Lines.h"
#include "data/Table.h"
#include "reference/ScanReference.h"
#include "search/SearchRules.h"

namespace {
bool ReferenceMatch(std::string_view typed, std::string_view candidate, bool partial) {
  if (!partial) {
    return typed.size() == candidate.size() && fuzz::ReferenceFoldedOrder(typed, candidate) == 0;
  }
  for (std::size_t at = 0; at + typed.size() <= candidate.size(); ++at) {
    if (candidate.substr(at, typed.size()) == typed) return true;
  }
  return false;
}

bool ReferenceMapMatches(const std::vector<std::string>& item_lines,
                         const std::vector<std::string>& list, const NameConditions& c) {
  bool named = false;
  bool drops = false;
  for (const std::string& name : list) {
    if (ReferenceMatch(c.mob_name, name, c.partial)) named = true;
    const long long at = fuzz::ReferenceFind(item_lines, name);
    if (at < 0) continue;
    const std::vector<std::string> items = fuzz::ReferenceFields(item_lines[at]);
    for (std::size_t i = 1; i < items.size(); ++i) {
      if (ReferenceMatch(c.item_name, items[i], c.partial)) drops = true;
    }
  }
  return (!c.mob || named) && (!c.item || drops);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::vector<std::string_view> pieces = fuzz::Pieces(data + 1, size - 1, 4);
  const auto piece = [&](std::size_t i) { return i < pieces.size() ? pieces[i] : ""; };
  NameConditions c;
  c.mob = data[0] & 1;
  c.item = data[0] & 2;
  c.partial = data[0] & 4;
  c.mob_name = piece(2);
  c.item_name = piece(3);
  const std::vector<std::string> item_lines = SplitLines(piece(0));
  const std::vector<std::string> list = SplitLines(piece(1));
  const Table items(item_lines);

  const bool gate =
      (c.mob || c.item) && !(c.mob && c.mob_name.empty()) && !(c.item && c.item_name.empty());
  FUZZ_CHECK(NameConditionsGate(c) == gate);
  const bool expected = ReferenceMapMatches(item_lines, list, c);
  FUZZ_CHECK(MapMatchesNames(items, list, c) == expected);
  NameSearch search(items, c);
  const std::vector<std::string_view> views(list.begin(), list.end());
  FUZZ_CHECK(search.Matches(views) == expected);
  FUZZ_CHECK(search.Matches(views) == expected);  // the second time from what it kept
  for (const std::string& name : list) {
    FUZZ_CHECK(NameMatches(c.mob_name, name, c.partial) ==
               ReferenceMatch(c.mob_name, name, c.partial));
  }
  return 0;
}
