#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "system/BulkMemory.h"

// An ordered list of byte lines with an index from each line's first field (the text before its
// first TAB) to the first line holding it, built once when the lines are set. The lines of a
// table with 160,000 lines are read at every start, so they live in one block, not a string each.
class Table {
 public:
  Table() = default;
  explicit Table(const std::vector<std::string>& lines) { Assign(lines); }
  Table(const Table& other) { *this = other; }
  Table& operator=(const Table& other);
  // A move keeps the block the lines live in, so the lines and the index stay good.
  Table(Table&& other) noexcept { *this = std::move(other); }
  Table& operator=(Table&& other) noexcept;

  void Assign(const std::vector<std::string>& lines);
  // The lines of a file's bytes, split as SplitLines splits them, less those `drop` says to
  // leave out. The table keeps the block and its lines point into it: no copy per line.
  void AssignText(ByteBlock bytes, bool (*drop)(std::string_view line) = nullptr);
  void Clear() { Assign({}); }

  std::vector<std::string> Lines() const { return {m_lines.begin(), m_lines.end()}; }
  std::size_t Size() const { return m_lines.size(); }
  bool Empty() const { return m_lines.empty(); }
  std::string_view operator[](std::size_t i) const { return m_lines[i]; }

  // Index of the first line that begins with `name` and a TAB, byte for byte; -1 if none.
  long long FindLine(std::string_view name) const;

  // Different for every set of lines a table has held in this run: what is derived from a
  // table's lines and kept beside it is still good while this stays the same.
  std::uint64_t Generation() const { return m_generation; }

 private:
  // One slot of the index: a first field's hash and its line plus one (0: empty slot).
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t line_plus_one = 0;
  };

  void BuildIndex();

  ByteBlock m_bytes;  // every line's bytes, one after the other
  std::vector<std::string_view, BulkAllocator<std::string_view>> m_lines;  // views into m_bytes
  // Open addressing over the first fields, a power of two in size and at most half full; a
  // search asks it for every name of every map, so it is kept flat and allocation-free.
  std::vector<Slot, BulkAllocator<Slot>> m_slots;
  std::uint64_t m_generation = 0;
};

// The hash the table's index files a first field under; quick on short names.
std::uint32_t HashName(std::string_view name);

// First line that starts with `name` and a TAB, compared byte for byte; empty if none.
std::string_view FindTableLine(const Table& table, std::string_view name);

// TAB-separated fields; n TABs give n + 1 fields, the empty text gives none.
std::vector<std::string_view> SplitTabs(std::string_view text);
