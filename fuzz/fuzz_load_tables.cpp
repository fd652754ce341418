// LoadTables over a data folder made from the input: each table file present, missing or a
// folder of its name, found by its exact name or in another case; the cleaning of each table
// and the display names against the rules.
//
// Input: one byte choosing the kinds (two bits a table, then a bit for the name's case), then
// the three files' contents separated by 0xFF.

#include "FuzzSupport.h"
#include "data/Table.h"
#include "data/Tables.h"

namespace {
namespace fs = std::filesystem;

// clang-format off
const char* const kNames[] = {"DataTable.ini", "MobTable.ini", "ItemTable.ini"};
const char* const kOtherCase[] = {"datatable.INI", "MOBTABLE.ini", "itemTable.Ini"};
const std::string_view kMessages[] = {
    "\x83\x7d\x83\x62\x83\x76\x83\x65\x81\x5b\x83\x75\x83\x8b\x83\x47\x83\x89\x81\x5b",  // マップテーブルエラー
    "Mob\x83\x65\x81\x5b\x83\x75\x83\x8b\x83\x47\x83\x89\x81\x5b",                      // Mobテーブルエラー
    "\x83\x41\x83\x43\x83\x65\x83\x80\x83\x65\x81\x5b\x83\x75\x83\x8b\x83\x47\x83\x89\x81\x5b",  // アイテムテーブルエラー
};
// clang-format on

enum Kind { kFile, kMissing, kFolder };

// The display name of each map line by the rule: the value behind the first "=" of the first
// line with an "=" whose key equals the line's own key, one-byte letters folded (a double-byte
// character is compared whole).
std::vector<std::string> ReferenceDisplayNames(const std::vector<std::string>& lines) {
  const auto key = [](const std::string& line) {
    const std::size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(0, eq);
  };
  std::vector<std::string> names;
  for (const std::string& own : lines) {
    std::string value;
    for (const std::string& line : lines) {
      if (line.find('=') == std::string::npos) continue;
      const std::string k = key(line);
      const std::string o = key(own);
      if (fuzz::ReferenceCharsLower(k) == fuzz::ReferenceCharsLower(o)) {
        value = line.substr(line.find('=') + 1);
        break;
      }
    }
    names.push_back(value);
  }
  return names;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const std::vector<std::string_view> contents = fuzz::Pieces(data + 1, size - 1, 3);

  // The folder is kept between runs; only the six names used here are cleared.
  const fs::path folder = fuzz::ScratchFolder() / "data";
  fs::create_directories(folder);
  for (int t = 0; t < 3; ++t) {
    for (const char* name : {kNames[t], kOtherCase[t]}) {
      const fs::path path = folder / name;
      if (::unlink(path.c_str()) != 0) ::rmdir(path.c_str());
    }
  }
  Kind kinds[3];
  for (int t = 0; t < 3; ++t) {
    const int bits = (mode >> (2 * t)) & 3;
    kinds[t] = bits == 1 ? kMissing : bits == 2 ? kFolder : kFile;
    const fs::path path = folder / ((mode & 0x40) ? kOtherCase[t] : kNames[t]);
    if (kinds[t] == kFolder) fs::create_directory(path);
    if (kinds[t] != kFile) continue;
    const std::string_view bytes = t < static_cast<int>(contents.size()) ? contents[t] : "";
    fuzz::WriteFile(path, bytes);
  }

  Tables tables;
  std::vector<std::string> names{"left over"};
  const LoadOutcome outcome = LoadTables(folder, tables, names);

  // Expected: each table in order, cleaned by its own rule, until the first one not there.
  std::vector<std::string> expected[3];
  int stopped_at = -1;
  for (int t = 0; t < 3; ++t) {
    if (kinds[t] != kFile) {
      stopped_at = t;
      break;
    }
    for (std::string& line : fuzz::ReferenceLines(
             fuzz::AsRead(t < static_cast<int>(contents.size()) ? contents[t] : ""))) {
      if (t == 0 && line.empty()) continue;
      if (t == 1 && (line.empty() || line[0] == ';')) continue;
      expected[t].push_back(std::move(line));
    }
  }
  FUZZ_CHECK(outcome.all_loaded == (stopped_at < 0));
  FUZZ_CHECK(outcome.message == (stopped_at < 0 ? std::string_view() : kMessages[stopped_at]));
  FUZZ_CHECK(tables.map.Lines() == expected[0]);
  FUZZ_CHECK(tables.mob.Lines() == expected[1]);
  FUZZ_CHECK(tables.item.Lines() == expected[2]);
  FUZZ_CHECK(names == ReferenceDisplayNames(expected[0]));
  return 0;
}
