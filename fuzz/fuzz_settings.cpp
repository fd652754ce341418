// The settings file's read -> modify -> write -> read round trip on any file content:
// each written key reads back its value, every other key reads as before, only the written
// key's line (or the place where it is added) changes, and Save then Load gives the same bytes.
//
// Input: the file's bytes, then up to 4 writes separated by 0xFF. A write is a byte choosing the
// key, a byte choosing the section, four bytes of value; a key or section chosen past the
// program's own names takes its name from the rest of the write's bytes.

#include <algorithm>
#include <iterator>

#include "FuzzSupport.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsFile.h"

namespace {
// The program's own keys, then two of them spelled in another case.
constexpr std::size_t kOwnKeys = std::size(kSettingKeys);
const char* const kOtherCaseKeys[] = {"index", "Stay_Top"};
const char* const kSections[] = {"OPTION", "option", "Other"};

bool NameByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// A name of letters, digits and "_" from `bytes`; empty when none is there.
std::string NameFrom(std::string_view bytes) {
  std::string name;
  for (const char c : bytes) {
    if (NameByte(c)) name += c;
  }
  return name.substr(0, 12);
}

// Section and key names the file itself mentions, for the reads that must not change.
void NamesIn(std::string_view bytes, std::vector<std::string>& sections,
             std::vector<std::string>& keys) {
  std::size_t start = 0;
  while (start <= bytes.size() && sections.size() + keys.size() < 6) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(start, end - start);
    const std::size_t open = line.find('[');
    const std::size_t close = line.find(']');
    if (open != std::string_view::npos && close != std::string_view::npos && open < close)
      sections.emplace_back(line.substr(open + 1, close - open - 1));
    const std::size_t eq = line.find('=');
    if (eq != std::string_view::npos) keys.emplace_back(line.substr(0, eq));
    start = end + 1;
  }
}

struct Read {
  bool found;
  std::int32_t value;
};
// Whether a key is there, told apart from its value by a second fallback when the first comes
// back.
Read ReadKey(const SettingsFile& file, std::string_view section, std::string_view key) {
  const std::int32_t a = file.ReadInteger(section, key, -1234567);
  if (a != -1234567) return {true, a};
  return {file.ReadInteger(section, key, 7) == a, a};
}

bool FoldedEqual(std::string_view a, std::string_view b) {
  return a.size() == b.size() && fuzz::ReferenceFoldedOrder(a, b) == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> pieces = fuzz::Pieces(data, size, 5);
  SettingsFile file = SettingsFile::FromBytes(std::string(pieces[0]));

  std::vector<std::string> sections{"OPTION", "Other"};
  std::vector<std::string> keys{"TOP", "INDEX"};
  NamesIn(pieces[0], sections, keys);

  for (std::size_t p = 1; p < pieces.size(); ++p) {
    const std::string_view op = pieces[p];
    if (op.size() < 2) continue;
    const std::size_t key_pick = static_cast<std::uint8_t>(op[0]) % (kOwnKeys + 3);
    const std::uint8_t section_pick = static_cast<std::uint8_t>(op[1]) % 4;
    std::uint32_t raw = 0;
    for (std::size_t i = 2; i < 6 && i < op.size(); ++i)
      raw = (raw << 8) | static_cast<std::uint8_t>(op[i]);
    const auto value = static_cast<std::int32_t>(raw);
    const std::string custom = NameFrom(op.substr(std::min<std::size_t>(6, op.size())));
    const std::string key = key_pick < kOwnKeys       ? kSettingKeys[key_pick].name
                            : key_pick < kOwnKeys + 2 ? kOtherCaseKeys[key_pick - kOwnKeys]
                                                      : custom;
    const std::string section = section_pick < 3 ? kSections[section_pick] : custom;
    if (key.empty() || section.empty()) continue;

    const std::string before = file.Bytes();
    std::vector<Read> reads_before;
    for (const std::string& s : sections) {
      for (const std::string& k : keys)
        reads_before.push_back(ReadKey(file, s, k));
    }

    file.WriteInteger(section, key, value);
    const Read written = ReadKey(file, section, key);
    FUZZ_CHECK(written.found && written.value == value);

    // Every other key reads as before.
    std::size_t r = 0;
    for (const std::string& s : sections) {
      for (const std::string& k : keys) {
        const Read now = ReadKey(file, s, k);
        const Read was = reads_before[r++];
        if (FoldedEqual(s, section) && FoldedEqual(k, key)) continue;
        FUZZ_CHECK(now.found == was.found && now.value == was.value);
      }
    }

    // Only one line's text was replaced, or bytes were added at one place: what differs between
    // the common head and the common tail holds no line end of the old file.
    const std::string& after = file.Bytes();
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
      ++head;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
      ++tail;
    const std::string_view removed =
        std::string_view(before).substr(head, before.size() - head - tail);
    FUZZ_CHECK(removed.find_first_of("\r\n") == std::string_view::npos);
  }

  // Saved and loaded back byte for byte.
  const std::filesystem::path path = fuzz::ScratchFolder() / "tarnwick.ini";
  file.Save(path);
  FUZZ_CHECK(SettingsFile::Load(path).Bytes() == file.Bytes());
  return 0;
}
