#include "data/Table.h"

void Table::Assign(std::vector<std::string> lines) {
  m_first_field.clear();
  m_lines = std::move(lines);
  m_first_field.reserve(m_lines.size());
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const std::string_view line = m_lines[i];
    const std::size_t tab = line.find('\t');
    // A line without a TAB can never begin with a name followed by a TAB.
    if (tab == std::string_view::npos) continue;
    m_first_field.try_emplace(line.substr(0, tab), i);
  }
}

long long Table::FindLine(std::string_view name) const {
  if (name.find('\t') != std::string_view::npos) {
    // A name holding a TAB spans fields: only a scan answers it, and such names are rare.
    const std::string key = std::string(name) + '\t';
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
      if (std::string_view(m_lines[i]).starts_with(key)) return static_cast<long long>(i);
    }
    return -1;
  }
  const auto it = m_first_field.find(name);
  return it == m_first_field.end() ? -1 : static_cast<long long>(it->second);
}

std::string_view FindTableLine(const Table& table, std::string_view name) {
  const long long i = table.FindLine(name);
  return i < 0 ? std::string_view() : std::string_view(table[static_cast<std::size_t>(i)]);
}

std::string_view FindTableLineByScan(const std::vector<std::string>& lines, std::string_view name) {
  const std::string key = std::string(name) + '\t';
  for (const std::string& line : lines) {
    if (std::string_view(line).starts_with(key)) return line;
  }
  return {};
}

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
