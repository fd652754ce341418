// The drop-item hint of a mob from ItemTable: the hint text against the rule (name, a rule of
// nine hyphens, the items one a line, a second rule before a last item holding "カード"), or no
// hint when the table has no line for the name.
//
// Input: ItemTable's bytes, then names separated by 0xFF; each line's own name is asked too.

#include "FuzzSupport.h"
#include "data/Lines.h"
#include "data/Table.h"
#include "mobwindow/DropHint.h"

namespace {
std::optional<std::string> Reference(const std::vector<std::string>& lines, std::string_view name) {
  const long long at = fuzz::ReferenceFind(lines, name);
  if (at < 0) return std::nullopt;
  const std::vector<std::string> f = fuzz::ReferenceFields(lines[at]);
  std::string hint = f[0] + "\r\n---------";
  for (std::size_t i = 1; i < f.size(); ++i) {
    const bool last = i + 1 == f.size();
    if (last && f[i].find("\x83\x4a\x81\x5b\x83\x68") != std::string::npos) hint += "\r\n---------";
    hint += "\r\n" + f[i];
  }
  return hint;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> pieces = fuzz::Pieces(data, size, 8);
  const std::vector<std::string> lines = SplitLines(pieces[0]);
  const Table items(lines);
  std::vector<std::string> names(pieces.begin() + 1, pieces.end());
  for (std::size_t i = 0; i < lines.size() && i < 8; ++i)
    names.push_back(lines[i].substr(0, lines[i].find('\t')));
  for (const std::string& name : names)
    FUZZ_CHECK(MobDropHint(items, name) == Reference(lines, name));
  return 0;
}
