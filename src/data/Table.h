#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// An ordered list of byte lines with an index from each line's first field (the text before its
// first TAB) to the first line holding it, built once when the lines are set.
class Table {
 public:
  Table() = default;
  explicit Table(std::vector<std::string> lines) { Assign(std::move(lines)); }
  Table(const Table& other) : Table(other.m_lines) {}
  Table& operator=(const Table& other) {
    if (this != &other) Assign(other.m_lines);
    return *this;
  }
  // The index points into the lines, so every copy or move builds it anew.
  Table(Table&& other) noexcept : Table() { *this = std::move(other); }
  Table& operator=(Table&& other) noexcept {
    if (this != &other) {
      std::vector<std::string> lines = std::move(other.m_lines);
      other.Clear();
      Assign(std::move(lines));
    }
    return *this;
  }

  void Assign(std::vector<std::string> lines);
  void Clear() { Assign({}); }

  const std::vector<std::string>& Lines() const { return m_lines; }
  std::size_t Size() const { return m_lines.size(); }
  bool Empty() const { return m_lines.empty(); }
  const std::string& operator[](std::size_t i) const { return m_lines[i]; }

  // Index of the first line that begins with `name` and a TAB, byte for byte; -1 if none.
  long long FindLine(std::string_view name) const;

 private:
  std::vector<std::string> m_lines;
  std::unordered_map<std::string_view, std::size_t> m_first_field;
};

// First line that starts with `name` and a TAB, compared byte for byte; empty if none.
std::string_view FindTableLine(const Table& table, std::string_view name);

// The same answer by a scan from the top: the reference the index must equal.
std::string_view FindTableLineByScan(const std::vector<std::string>& lines, std::string_view name);

// TAB-separated fields; n TABs give n + 1 fields, the empty text gives none.
std::vector<std::string_view> SplitTabs(std::string_view text);
