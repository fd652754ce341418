/*
 * Keeps a table's lines as views into one block of bytes and finds a line by its first field
 * through a hash index. Both ways of setting lines fill the block, then the views, then the index,
 * in that order, because each refers to the one before. Views handed out by a table hold only
 * while its block does, so new lines make them stale.
 */
#include "data/Table.h"

#include <algorithm>
#include <cstring>

#include "data/Lines.h"

// Eight bytes at a time: names are short and the index is half empty.
std::uint32_t HashName(std::string_view name) {
  const char* p = name.data();
  std::size_t left = name.size();
  // The length goes into the seed because the last word is padded with zeros: without it "a" and
  // "a" plus a NUL byte would hash alike.
  std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ left;
  while (left >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    h = (h ^ word) * 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 29;
    p += 8;
    left -= 8;
  }
  if (left > 0) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, left);
    h = (h ^ word) * 0xBF58476D1CE4E5B9ULL;
  }
  h = (h ^ (h >> 32)) * 0x94D049BB133111EBULL;
  return static_cast<std::uint32_t>(h >> 32);
}

namespace {

// Counts from 1, so 0 is left to tables that were never given lines.
std::uint64_t NextGeneration() {
  static std::uint64_t last = 0;
  return ++last;
}

// Whether `line` begins with `name` and a TAB.
bool HasFirstField(std::string_view line, std::string_view name) {
  // The size test comes first: it keeps both the TAB look-up and the compare inside the line.
  return line.size() > name.size() && line[name.size()] == '\t' &&
         std::memcmp(line.data(), name.data(), name.size()) == 0;
}
}  // namespace

// The lines are copied into a block of this table's own, since copied views would still point into
// the other's.
Table& Table::operator=(const Table& other) {
  if (this != &other) Assign(other.Lines());
  return *this;
}

Table& Table::operator=(Table&& other) noexcept {
  if (this != &other) {
    m_bytes = std::move(other.m_bytes);
    m_lines = std::move(other.m_lines);
    m_slots = std::move(other.m_slots);
    m_generation = NextGeneration();
    // Cleared so that the source holds no views into a block it gave away; with no slots, its
    // FindLine answers -1.
    other.m_lines.clear();
    other.m_slots.clear();
    other.m_generation = NextGeneration();
  }
  return *this;
}

void Table::Assign(const std::vector<std::string>& lines) {
  std::size_t total = 0;
  for (const std::string& line : lines)
    total += line.size();
  ByteBlock block(total + 1);
  block.SetSize(total);
  m_lines.clear();
  m_lines.reserve(lines.size());
  char* out = block.Data();
  for (const std::string& line : lines) {
    std::memcpy(out, line.data(), line.size());
    m_lines.emplace_back(out, line.size());
    out += line.size();
  }
  m_bytes = std::move(block);
  BuildIndex();
}

void Table::AssignText(ByteBlock bytes, bool (*drop)(std::string_view line)) {
  m_bytes = std::move(bytes);
  SplitLineViews(m_bytes.View(), m_lines);
  // Lines must go before the index is built, as slots store line positions.
  if (drop != nullptr) std::erase_if(m_lines, drop);
  BuildIndex();
}

void Table::BuildIndex() {
  m_generation = NextGeneration();
  // At least two slots per line: 8 lines fit in 16, 9 take 32. The empty slots end every probe,
  // and the power of two lets a mask replace the modulo.
  std::size_t capacity = 16;
  while (capacity < m_lines.size() * 2)
    capacity *= 2;
  m_slots.assign(capacity, Slot{});
  const std::size_t mask = capacity - 1;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const std::string_view line = m_lines[i];
    const std::size_t tab = line.find('\t');
    // A line without a TAB can never begin with a name followed by a TAB.
    if (tab == std::string_view::npos) continue;
    const std::string_view name = line.substr(0, tab);
    const std::uint32_t hash = HashName(name);
    for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
      Slot& slot = m_slots[s];
      if (slot.line_plus_one == 0) {
        slot = {hash, static_cast<std::uint32_t>(i + 1)};
        break;
      }
      // An earlier line with the same first field keeps the slot: the first line wins.
      if (slot.hash == hash && HasFirstField(m_lines[slot.line_plus_one - 1], name)) break;
    }
  }
}

long long Table::FindLine(std::string_view name) const {
  if (name.find('\t') != std::string_view::npos) {
    // A name holding a TAB spans fields: only a scan answers it, and such names are rare.
    const std::string key = std::string(name) + '\t';
    // Going in line order keeps the rule that the first match wins.
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
      if (m_lines[i].starts_with(key)) return static_cast<long long>(i);
    }
    return -1;
  }
  // A table that never got lines, or was moved from, has no slots, and the mask below would be
  // wrong.
  if (m_slots.empty()) return -1;
  const std::uint32_t hash = HashName(name);
  const std::size_t mask = m_slots.size() - 1;
  for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
    const Slot& slot = m_slots[s];
    // Slots are never emptied one by one, so a gap proves the name is absent.
    if (slot.line_plus_one == 0) return -1;
    if (slot.hash == hash && HasFirstField(m_lines[slot.line_plus_one - 1], name))
      return static_cast<long long>(slot.line_plus_one) - 1;
  }
}

std::string_view FindTableLine(const Table& table, std::string_view name) {
  const long long i = table.FindLine(name);
  // A found line holds at least its TAB, so an empty result can only mean no match.
  return i < 0 ? std::string_view() : table[static_cast<std::size_t>(i)];
}

// Empty fields are kept: "a", TAB, TAB, "b" gives "a", "", "b", and a closing TAB adds a last
// empty field. The fields are views into `text`, which must outlive them.
std::vector<std::string_view> SplitTabs(std::string_view text) {
  std::vector<std::string_view> fields;
  if (text.empty()) return fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = text.find('\t', start);
    if (tab == std::string_view::npos) {
      fields.push_back(text.substr(start));
      return fields;
    }
    fields.push_back(text.substr(start, tab - start));
    start = tab + 1;
  }
}
